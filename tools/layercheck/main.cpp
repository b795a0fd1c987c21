// Checks the include graph of the project's own code against the layer rules.
//
//   layercheck ROOT RULES
//
// RULES lists one folder per line, bottom floor first: "folder: allowed folder ..." ("x/*":
// every folder listed above under x/; a folder "x/" holds only the files directly in x/). A
// file belongs to the longest listed folder that holds it; it may include files of its own
// folder and of the folders its line allows, and a line may allow only folders listed above
// it, so the rules can never admit a folder pair that includes each other or an include
// running back up. Every source file under a listed top folder (app/, game/, platform/)
// must belong to a listed folder. Prints each violation as "file:line: ..." and a summary
// of the folder graph; exits 1 on any violation.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rules {
  std::vector<std::string> folders;                   // floor order, bottom first
  std::map<std::string, std::set<std::string>> allows;
  std::set<std::string> roots;                        // first path component of every folder
  std::vector<std::string> errors;
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Rules ReadRules(const fs::path& file) {
  Rules rules;
  std::ifstream in(file);
  if (!in) rules.errors.push_back(file.string() + ": cannot be read");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    if (Words(line).empty()) continue;
    const std::size_t colon = line.find(':');
    const std::vector<std::string> head = Words(line.substr(0, colon));
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    if (colon == std::string::npos || head.size() != 1) {
      rules.errors.push_back(where + "expected \"folder: allowed ...\"");
      continue;
    }
    const std::string& folder = head[0];
    if (rules.allows.count(folder)) rules.errors.push_back(where + folder + " is listed twice");
    std::set<std::string> allowed;
    for (const std::string& word : Words(line.substr(colon + 1))) {
      if (word.size() > 2 && word.compare(word.size() - 2, 2, "/*") == 0) {
        const std::string prefix = word.substr(0, word.size() - 1);
        for (const std::string& below : rules.folders) {
          if (below.compare(0, prefix.size(), prefix) == 0) allowed.insert(below);
        }
      } else if (rules.allows.count(word)) {
        allowed.insert(word);
      } else {
        rules.errors.push_back(where + folder + " may only allow folders listed above it, not " + word);
      }
    }
    rules.allows[folder] = allowed;
    rules.folders.push_back(folder);
    rules.roots.insert(folder.substr(0, folder.find('/')));
  }
  return rules;
}

/// Whether `path` lies in `folder`: anywhere below it, or for "x/" directly in x/.
bool Inside(const std::string& path, const std::string& folder) {
  if (folder.back() == '/') {
    return path.compare(0, folder.size(), folder) == 0 && path.find('/', folder.size()) == std::string::npos;
  }
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

/// The listed folder a project path belongs to (the longest that holds it), or "".
std::string FolderOf(const Rules& rules, const std::string& path) {
  std::string best;
  for (const std::string& folder : rules.folders) {
    if (Inside(path, folder) && folder.size() > best.size()) best = folder;
  }
  return best;
}

bool UnderRoots(const Rules& rules, const std::string& path) { return rules.roots.count(path.substr(0, path.find('/'))) > 0; }

bool IsSource(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".hpp" || extension == ".inl";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: layercheck ROOT RULES\n";
    return 2;
  }
  const fs::path root = argv[1];
  Rules rules = ReadRules(argv[2]);
  std::vector<std::string> errors = rules.errors;
  std::map<std::pair<std::string, std::string>, int> arrows;
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<fs::path> files;
  for (const std::string& top : rules.roots) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string path = fs::relative(file, root).generic_string();
    const std::string from = FolderOf(rules, path);
    if (from.empty()) {
      errors.push_back(path + ": belongs to no folder of the rules");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include) || !UnderRoots(rules, match[1])) continue;
      const std::string target = match[1];
      const std::string to = FolderOf(rules, target);
      if (to == from) continue;
      if (to.empty() || !rules.allows[from].count(to)) {
        errors.push_back(path + ":" + std::to_string(number) + ": " + from + " may not include " + target);
      }
      ++arrows[{from, to}];
    }
  }
  for (const std::string& error : errors) std::cout << error << "\n";
  std::cout << "layercheck: " << files.size() << " files, " << rules.folders.size() << " folders, " << arrows.size()
            << " folder arrows, " << errors.size() << " violations\n";
  return errors.empty() ? 0 : 1;
}
