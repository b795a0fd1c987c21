/*
 * Connects the render module to the engine's two registries: component types go to the component
 * registry, together with the model importer, and the texture loader goes to the resource store.
 * When a texture is loaded, its image is decoded first and the folder in its path then decides the
 * colour space.
 */
#include "platform/render/RenderComponents.h"

#include <array>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelImporter.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Image.h"
#include "platform/storage/Resources.h"

namespace engine {
namespace {

// A pattern's preview is a small coverage mask too, painted in the chosen colours where shown.
constexpr std::array<std::string_view, 4> kLinearFolderSuffixes = {"NormalMaps", "ChannelMaps", "ChannelMapsPreview",
                                                                   "AmbientOcclusion"};

// Compares the end of the folder part, not the file name: "Art/NormalMaps/a.png" is linear,
// "Art/NormalMaps/Old/a.png" is sRGB, and a path without a slash has an empty folder and is sRGB
// too.
TextureColorSpace ColorSpaceOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  for (std::string_view suffix : kLinearFolderSuffixes) {
    if (folder.ends_with(suffix)) return TextureColorSpace::Linear;
  }
  return TextureColorSpace::Srgb;
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>();
  registry.Register<MeshRenderer>();
  registry.Register<SkinnedMeshRenderer>();
  registry.Register<LineRenderer>();
  registry.Register<BlurEffect>();
  RegisterModelImporter(registry);
}

void RegisterRenderResources(Resources& resources) {
  resources.RegisterLoader<Texture2D>([](Resources& store, const std::string& path) -> std::shared_ptr<Texture2D> {
    // The decoded pixels move into the texture; the store keeps the texture alone.
    const std::shared_ptr<Image> image = store.LoadUncached<Image>(path);
    // A failed decode is passed on as a null texture.
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture2D>(std::move(*image), ColorSpaceOf(path));
    texture->SetName(path);
    return texture;
  });
}

}  // namespace engine
