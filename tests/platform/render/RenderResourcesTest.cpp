/*
 * Writes small PNG files into a temporary resource folder and loads them through an engine to
 * check that the folder in a texture's path decides its colour space.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Png.h"
#include "platform/storage/Resources.h"

namespace engine {
namespace {

TEST(RenderResources, TexturesOfDataMapsAreLinearAndPicturesSrgb) {
  struct Case {
    const char* path;
    TextureColorSpace expected;
  };
  const Case cases[] = {
      {"Textures/NormalMaps/Top", TextureColorSpace::Linear},
      {"Textures/DetailNormalMaps/Satin", TextureColorSpace::Linear},
      {"Textures/ChannelMaps/Stripes", TextureColorSpace::Linear},
      {"Textures/AmbientOcclusion/Top", TextureColorSpace::Linear},
      {"Textures/DetailNormalMapsPreview/Satin", TextureColorSpace::Srgb},
      {"Textures/BlackTexture", TextureColorSpace::Srgb},
  };
  // The process id keeps test processes running at the same time out of each other's folders.
  const auto root = std::filesystem::path(::testing::TempDir()) / ("render_resources_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    const auto file = root / (std::string(c.path) + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(SavePngFile(Image(2, 2), file));
  }
  EngineOptions options;
  options.resourcesDir = root;
  Engine engine(options);
  // Registration comes before the first Load, which relies on it to know how to make a Texture2D.
  RegisterRenderResources(engine.resources());
  // The preview folder begins with the name of a data folder yet must load as sRGB, so matching a
  // bare prefix is not enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto texture = engine.resources().Load<Texture2D>(c.path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->colorSpace(), c.expected);
    EXPECT_EQ(texture->name(), c.path);
  }
  EXPECT_EQ(engine.resources().Load<Texture2D>("Textures/Missing"), nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
