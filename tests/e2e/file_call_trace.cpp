/*
 * Runs a program under strace and reads the log back to find its calls on files in one directory.
 * straceWrapper chooses the options that give the log its form, and the other functions rely on
 * that form, splitting call lines with parsed. fileCalls lists and numbers the calls, injectedCall
 * finds where an injection struck, and sameCall matches calls while ignoring their numbers.
 */
#include "file_call_trace.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace hotel::e2e {

namespace {

// Calls that name their files by path; the others take a descriptor first.
const std::set<std::string> kPathCalls = {"open",      "openat", "creat", "rename", "renameat", "renameat2",
                                          "unlink",    "unlinkat", "truncate", "link", "linkat", "symlink",
                                          "symlinkat", "mkdir",    "mkdirat"};
constexpr const char* kDescriptorCalls =
    "write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,sync_file_range,ftruncate,fallocate,"
    "copy_file_range,sendfile";

struct Line {
  std::string name;
  std::string arguments;
  std::string result;
};

std::optional<Line> parsed(const std::string& text) {
  static const std::regex call(R"(^(\w+)\((.*)\) += (.*)$)");
  std::smatch found;
  // "fsync(3</d/a>) = 0" splits into fsync, 3</d/a> and 0. Lines of another form, such as signals
  // and exits, give nothing.
  if (!std::regex_match(text, found, call)) return std::nullopt;
  return Line{found[1], found[2], found[3]};
}

bool within(const std::string& path, const std::string& directory) {
  // The added slash keeps /d/hotel2 from counting as inside /d/hotel.
  return path == directory || path.rfind(directory + "/", 0) == 0;
}

// The paths a call names: quoted ones for path calls (relative ones in the
// directory of a descriptor before them, else the working one), else the
// path strace gives for its first descriptor.
bool touches(const Line& line, const std::string& directory) {
  static const std::regex descriptor(R"(^-?\w+<([^>]*)>)");
  static const std::regex pieces(R"(\w+<([^>]*)>|"((?:[^"\\]|\\.)*)\")");
  if (!kPathCalls.contains(line.name)) {
    std::smatch found;
    return std::regex_search(line.arguments, found, descriptor) && within(found[1], directory);
  }
  std::string base = directory;
  for (auto it = std::sregex_iterator(line.arguments.begin(), line.arguments.end(), pieces);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched) {
      // A descriptor's path becomes the base for the quoted names after it, so each name of a
      // renameat is resolved against its own directory.
      base = (*it)[1];
      continue;
    }
    const std::string path = (*it)[2];
    if (within(path.front() == '/' ? path : base + "/" + path, directory)) return true;
  }
  return false;
}

bool fromTerminal(const Line& line) {
  return line.name == "read" && (line.arguments.rfind("0</dev/pts/", 0) == 0 ||
                                 line.arguments.find("</dev/tty") != std::string::npos);
}

std::vector<std::string> lines(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::vector<std::string> all;
  for (std::string text; std::getline(in, text);) all.push_back(text);
  return all;
}

}  // namespace

std::vector<std::string> straceWrapper(const std::filesystem::path& log, const std::string& inject) {
  // read is traced as well because fileCalls counts the terminal input from it.
  std::string traced = "trace=read,";
  for (const std::string& name : kPathCalls) traced += name + ",";
  traced += kDescriptorCalls;
  // -y writes each descriptor's path in angle brackets, which touches and fromTerminal search for.
  // The command to run must be appended to the returned list.
  std::vector<std::string> argv = {"strace", "-qq", "-y", "-s", "64", "-o", log.string(), "-e", traced};
  if (!inject.empty()) {
    argv.push_back("-e");
    argv.push_back("inject=" + inject);
  }
  return argv;
}

std::vector<FileCall> fileCalls(const std::filesystem::path& log, const std::filesystem::path& directory,
                                std::size_t terminalBytes) {
  std::vector<FileCall> calls;
  std::map<std::string, int> seen;
  std::size_t read = 0;
  for (const std::string& text : lines(log)) {
    const std::optional<Line> line = parsed(text);
    if (!line) continue;
    // Counted before any filter, so the number covers every parsed call of that name in the log,
    // also those outside the directory or before the terminal input was read.
    const int occurrence = ++seen[line->name];
    if (fromTerminal(*line)) {
      // A failed read gives -1 and adds nothing.
      read += static_cast<std::size_t>(std::max(0, std::atoi(line->result.c_str())));
    } else if (read >= terminalBytes && line->name != "read" && touches(*line, directory.string())) {
      calls.push_back({line->name, occurrence, text, line->result.rfind("-1 ", 0) == 0});
    }
  }
  return calls;
}

std::optional<std::string> injectedCall(const std::filesystem::path& log) {
  std::optional<std::string> last;
  for (const std::string& text : lines(log)) {
    if (text.find("(INJECTED)") != std::string::npos) return text;
    // A kill leaves no mark on the call itself, so the last call logged before it is returned.
    if (text.rfind("+++ killed by SIGKILL", 0) == 0) return last;
    if (parsed(text)) last = text;
  }
  return std::nullopt;
}

bool sameCall(const std::string& a, const std::string& b) {
  static const std::regex digits("[0-9]+");
  static const std::regex paths(R"(<[^>]*>|"(?:[^"\\]|\\.)*\")");
  const auto target = [](const std::string& text) {
    const std::optional<Line> line = parsed(text);
    if (!line) return text;
    std::string named = line->name;
    for (auto it = std::sregex_iterator(line->arguments.begin(), line->arguments.end(), paths);
         it != std::sregex_iterator(); ++it) {
      // Quoted text counts only for path calls; in a write it is data and is left out.
      if (it->str().front() == '<' || kPathCalls.contains(line->name)) named += " " + it->str();
    }
    // fsync(3</d/n12>) and fsync(4</d/n13>) both become "fsync </d/n#>" and so compare equal.
    return std::regex_replace(named, digits, "#");
  };
  return target(a) == target(b);
}

}  // namespace hotel::e2e
