#include "support/directory_snapshot.h"

#include <filesystem>
#include <regex>
#include <set>

#include "support/temp_directory.h"

namespace hotel::test {

std::string directorySnapshot() {
  static const std::regex kept(R"((chambre|client)\.txt\.\d{4}-\d{2}-\d{2}-\d{6}(-\d+)?)");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  std::string all;
  for (const std::string& name : names) {
    // Only a regular file is read: a FIFO would wait for a writer.
    const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(name));
    const auto bytes = regular ? fileBytes(name) : std::nullopt;
    all += (std::regex_match(name, kept) ? name.substr(0, name.find(".txt.") + 5) + "<when>" : name) + "=" +
           (bytes ? "[" + *bytes + "]" : "(not a regular file)") + "\n";
  }
  return all;
}

}  // namespace hotel::test
