#pragma once
// What an interface draws with: its fonts and the glyph atlas they rasterise into, and
// its sprites, loaded on first use from "Sprites/<name>.png" under the resource root (the
// name may omit the "UI/" folder). A missing sprite logs its name once and gives nullptr;
// the image then draws a plain rectangle.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

class Sprite;

class UiAssets {
 public:
  explicit UiAssets(std::filesystem::path resourcesRoot);
  ~UiAssets();

  FontLibrary& fonts() { return fonts_; }
  GlyphAtlas& atlas() { return atlas_; }
  std::shared_ptr<Sprite> LoadSprite(std::string_view name);

 private:
  std::shared_ptr<Sprite> Read(std::string_view name) const;

  std::filesystem::path root_;
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;  // null: missing
};

}  // namespace engine
