// history_check WORKDIR: checks what the design_history script left behind. The "dress"
// of undone.json (after the undos) equals that of start.json, and the "dress" of
// redone.json (after the redos) equals that of edited.json, which differs from the start.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json Dress(const std::filesystem::path& dump) {
  std::ifstream in(dump);
  return nlohmann::json::parse(in).at("dress");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: history_check WORKDIR\n");
    return 2;
  }
  const std::filesystem::path work = argv[1];
  const nlohmann::json start = Dress(work / "start.json");
  const nlohmann::json edited = Dress(work / "edited.json");
  int failures = 0;
  const auto check = [&](bool condition, const char* what) {
    if (!condition) std::printf("FAIL: %s\n", what);
    failures += condition ? 0 : 1;
  };
  check(start != edited, "the edits changed the dress");
  check(Dress(work / "undone.json") == start, "after the undos the dress is the start's");
  check(Dress(work / "redone.json") == edited, "after the redos the dress is the edited one");
  if (failures == 0) std::printf("history_check: undo and redo gave back both dresses\n");
  return failures == 0 ? 0 : 1;
}
