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
  std::shared_ptr<Sprite> sprite;
  for (const std::string& folder : {std::string("Sprites/"), std::string("Sprites/UI/")}) {
    const auto file = root_ / (folder + std::string(name) + ".png");
    if (!std::filesystem::exists(file)) continue;
    std::string error;
    if (auto image = LoadPngFile(file, &error)) {
      auto texture = std::make_shared<Texture2D>(std::move(*image), TextureColorSpace::Srgb, false);
      texture->SetName(std::string(name));
      texture->SetWrapMode(TextureWrapMode::Clamp);
      sprite = Sprite::Create(std::move(texture));
      sprite->SetName(std::string(name));
    } else {
      LogWarning("sprite \"Sprites/{}\": {}", name, error);
    }
    break;
  }
  if (!sprite) LogWarning("sprite \"Sprites/{}\" is missing; drawing a plain rectangle", name);
  sprites_.emplace(std::string(name), sprite);
  return sprite;
}

}  // namespace engine
