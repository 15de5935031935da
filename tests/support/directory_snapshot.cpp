#include "support/directory_snapshot.h"

#include <filesystem>
#include <regex>
#include <set>

#include "support/temp_directory.h"

namespace hotel::test {

namespace {

// The entries of a folder, each with the path it has from the working
// directory; a folder (never a link to one) is followed into.
void listFolder(const std::string& folder, std::string& all) {
  static const std::regex kept(R"((chambre|client|sejour|historique)\.txt\.\d{4}-\d{2}-\d{2}-\d{6}(-\d+)?)");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder)) {
    names.insert(entry.path().filename().string());
  }
  for (const std::string& name : names) {
    const std::string path = folder.empty() ? name : folder + "/" + name;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path);
    if (std::filesystem::is_directory(status)) {
      all += path + "/\n";
      listFolder(path, all);
      continue;
    }
    // Only a regular file is read: a FIFO would wait for a writer.
    const auto bytes = std::filesystem::is_regular_file(status) ? fileBytes(path) : std::nullopt;
    const std::string shown = std::regex_match(name, kept) ? name.substr(0, name.find(".txt.") + 5) + "<when>" : name;
    all += (folder.empty() ? shown : folder + "/" + shown) + "=" +
           (bytes ? "[" + *bytes + "]" : "(not a regular file)") + "\n";
  }
}

}  // namespace

std::string directorySnapshot() {
  std::string all;
  listFolder("", all);
  return all;
}

}  // namespace hotel::test
