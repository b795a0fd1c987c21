// Every catalog reader: the first byte picks the catalog the input replaces, the others
// stay the packaged ones. A broken catalog must end in an error, never a crash.

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzEngine.h"
#include "game/data/Parser.h"
#include "platform/core/Engine.h"
#include "platform/storage/FileIo.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"

namespace {

constexpr std::array<const char*, 7> kCatalogs = {"XML/Models",    "XML/ColorsForDressPart", "XML/ColorsForAccesories",
                                                  "XML/DressTops", "XML/Materials",          "XML/Patterns",
                                                  "XML/Accessories"};

std::string replaced;      // which catalog this input stands for
std::string replacement;   // and its text

std::shared_ptr<engine::TextAsset> Asset(std::string text) {
  auto asset = std::make_shared<engine::TextAsset>();
  asset->text = std::move(text);
  asset->bytes.assign(asset->text.begin(), asset->text.end());
  return asset;
}

void InstallLoader(engine::Resources& resources) {
  resources.RegisterLoader<engine::TextAsset>([](engine::Resources& r, const std::string& path) {
    if (path == replaced) return Asset(replacement);
    const auto file = r.FindFile(path, {".xml", ".txt", ".json"});
    const auto text = file ? engine::ReadFileText(*file) : std::nullopt;
    return text ? Asset(*text) : nullptr;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzz::MainScene();
  static const bool installed = (InstallLoader(engine.resources()), true);
  (void)installed;
  if (size == 0) return 0;
  replaced = kCatalogs[data[0] % kCatalogs.size()];
  replacement = fuzz::Text(data + 1, size - 1);
  engine.resources().UnloadUnusedAssets();
  try {
    game::Parser::ParseXMLS();
  } catch (const std::exception&) {
    // A catalog error names the file and element; the loader shows its error screen.
  }
  return 0;
}
