#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tmux_session.h"

namespace hotel::e2e {

// Test names from text parameters ("-12" gives Minus12, "init.ini"
// initDotini), so that ctest lists cases by what they try.
inline std::string textName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name;
  for (const char* c = info.param; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += *c;
    } else {
      name += *c == '-' ? "Minus" : *c == '.' ? "Dot" : "_";
    }
  }
  return name;
}

inline std::string terminalName(const ::testing::TestParamInfo<const char*>& info) {
  return std::string(info.param) == kEightColourTerminal ? "Colours8" : "Colours256";
}

// For parameters that carry their own `name`.
struct NamedParam {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return info.param.name;
  }
};

}  // namespace hotel::e2e
