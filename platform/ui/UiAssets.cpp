/*
 * Loads sprites by name from PNG files under the resources root and remembers each result, so that
 * asking for a name again does not read the disk.
 */
#include "platform/ui/UiAssets.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Png.h"
#include "platform/ui/Sprite.h"

namespace engine {

UiAssets::UiAssets(std::filesystem::path resourcesRoot) : root_(resourcesRoot), fonts_(std::move(resourcesRoot)) {}

UiAssets::~UiAssets() = default;

std::shared_ptr<Sprite> UiAssets::LoadSprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  std::shared_ptr<Sprite> sprite = Read(name);
  if (!sprite) LogWarning("sprite \"Sprites/{}\" is missing or unreadable; drawing a plain rectangle", name);
  // A null result is stored too, so a missing sprite is searched for and warned about once, not at
  // every request.
  sprites_.emplace(std::string(name), sprite);
  return sprite;
}

std::shared_ptr<Sprite> UiAssets::Read(std::string_view name) const {
  // The first folder holding the file wins. A file that exists but cannot be decoded ends the
  // search with null instead of falling through to the second folder.
  for (const char* folder : {"Sprites/", "Sprites/UI/"}) {
    const auto file = root_ / (folder + std::string(name) + ".png");
    if (!std::filesystem::exists(file)) continue;
    std::string error;
    auto image = LoadPngFile(file, &error);
    if (!image) {
      LogWarning("sprite {}: {}", file.string(), error);
      return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(std::move(*image), TextureColorSpace::Srgb, false);
    texture->SetName(std::string(name));
    texture->SetWrapMode(TextureWrapMode::Clamp);
    auto sprite = Sprite::Create(std::move(texture));
    sprite->SetName(std::string(name));
    return sprite;
  }
  return nullptr;
}

}  // namespace engine
