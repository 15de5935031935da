#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "process.h"

namespace hotel::e2e {

// A small tmpfs mounted on the hotel's directory, where the machine lets
// the tests mount one; unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at) : at_(at) {
    mounted_ = runProcess({"mount", "-t", "tmpfs", "-o", "size=64k,nr_inodes=64", "tmpfs", at_.string()}).status == 0;
  }
  ~SmallDisk() {
    if (mounted_) runProcess({"umount", "-l", at_.string()});
  }
  bool mounted() const { return mounted_; }

  // Fills it up to the last block; gives it back.
  void fill() {
    std::ofstream out(at_ / "plein", std::ios::binary);
    const std::string block(512, 'p');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
  }
  void empty() { std::filesystem::remove(at_ / "plein"); }
  // Gives back that many of its last pages.
  void freePages(int pages) {
    const std::uintmax_t size = std::filesystem::file_size(at_ / "plein");
    const std::uintmax_t freed = static_cast<std::uintmax_t>(pages) * 4096;
    std::filesystem::resize_file(at_ / "plein", size > freed ? size - freed : 0);
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

}  // namespace hotel::e2e
