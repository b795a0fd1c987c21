/*
 * Resolves output paths, creating their folders, and holds the list of registered generators.
 */
#include "common/Generator.h"

namespace assetgen {

std::filesystem::path Output::File(const std::string& relative) const {
  std::filesystem::path path = root / relative;
  std::filesystem::create_directories(path.parent_path());
  return path;
}

std::vector<Generator>& Generators() {
  // Built on first call, so registrations from any file's static initialisers find it ready.
  static std::vector<Generator> generators;
  return generators;
}

GeneratorRegistration::GeneratorRegistration(std::string name, GeneratorFn run) {
  Generators().push_back({std::move(name), std::move(run)});
}

}  // namespace assetgen
