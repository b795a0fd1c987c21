// Running a generator twice writes the same bytes, so builds are reproducible.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "common/Generator.h"

namespace assetgen {
namespace {

std::map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

std::map<std::string, std::string> RunInto(const Generator& generator, const std::filesystem::path& root) {
  std::filesystem::remove_all(root);
  generator.run(Output{root});
  return ReadTree(root);
}

// Leopard draws from seeded scatter, so it would show any hidden dependence on
// run order, addresses or time.
TEST(GeneratorDeterminism, SameBytesOnEveryRun) {
  const auto& generators = Generators();
  const auto found = std::find_if(generators.begin(), generators.end(),
                                  [](const Generator& g) { return g.name == "ChannelMaps/Leopard"; });
  ASSERT_NE(found, generators.end());
  const auto temp = std::filesystem::temp_directory_path();
  const auto first = RunInto(*found, temp / "assetgen-determinism-a");
  const auto second = RunInto(*found, temp / "assetgen-determinism-b");
  EXPECT_EQ(first.size(), 2u);  // the mask and its preview
  EXPECT_TRUE(first == second);
  std::filesystem::remove_all(temp / "assetgen-determinism-a");
  std::filesystem::remove_all(temp / "assetgen-determinism-b");
}

}  // namespace
}  // namespace assetgen
