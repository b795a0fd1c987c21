/*
 * Loads assets through Resources from a scratch folder and checks what is returned, cached,
 * dropped and logged. A request is made of an asset type and a path without extension, and the
 * answer is a shared pointer, null on failure. The cache holds a reference of its own, so an asset
 * can be unloaded once no caller holds one. Further cases plug in a new kind, load from several
 * threads, and reach the same storage through Engine.
 */
#include "platform/storage/Resources.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/storage/Image.h"
#include "platform/storage/ModelAsset.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TextAsset.h"
#include "tests/platform/storage/GltfTestFile.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;
using testing::WriteTestFile;

// A kind another module would register, built on the Image kind.
struct TestTexture {
  int width = 0;
};

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : resources(folder.path()) {
    WriteTestFile(folder / "XML" / "Models.xml", "\xEF\xBB\xBF<Models />");
    WriteTestFile(folder / "privacy_policy.txt", "policy");
    Image image(3, 2);
    // Marks the last pixel of the 3 × 2 image, so the loading test notices a wrong width or row
    // order.
    image.At(2, 1)[0] = 200;
    const auto png = EncodePng(image);
    WriteTestFile(folder / "Textures" / "BlackTexture.png", std::string(png.begin(), png.end()));
    // Starts with the correct eight-byte PNG signature, so the fault only shows once the contents
    // are decoded.
    WriteTestFile(folder / "Textures" / "Broken.png", "\x89PNG\r\n\x1a\n not really");
    testing::GltfTestFile model;
    // The only node, hence index 0 when it is looked up by name.
    model.json["nodes"] = {{{"name", "Mannequin"}}};
    WriteTestFile(folder / "Models" / "Mannequin.glb", model.AsGlb());
  }

  TempFolder folder;
  Resources resources;
};

TEST_F(ResourcesTest, LoadsEachBuiltInKindByPathWithoutExtension) {
  const auto text = resources.Load<TextAsset>("XML/Models");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->name, "Models");
  EXPECT_EQ(text->text, "<Models />");
  EXPECT_EQ(text->bytes.size(), text->text.size() + 3);  // the bytes keep the byte-order mark
  EXPECT_EQ(resources.Load<TextAsset>("privacy_policy")->text, "policy");

  const auto image = resources.Load<Image>("Textures/BlackTexture");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->At(2, 1)[0], 200);

  const auto model = resources.Load<ModelAsset>("Models/Mannequin");
  ASSERT_TRUE(model);
  EXPECT_EQ(model->FindNode("Mannequin"), 0);
}

// The type asked for decides which file counts, so an existing path still gives null when it holds
// another kind.
TEST_F(ResourcesTest, MissingWrongKindAndOutsidePathsGiveNull) {
  LogCapture log;
  EXPECT_FALSE(resources.Load<Image>("Textures/NormalMaps/Absent"));
  EXPECT_FALSE(resources.Load<Image>("XML/Models"));             // a text, not an image
  EXPECT_FALSE(resources.Load<TextAsset>("Textures/BlackTexture"));  // an image, not a text
  EXPECT_FALSE(resources.Load<ModelAsset>("XML/Models"));
  EXPECT_FALSE(resources.Load<TextAsset>("../outside"));
  EXPECT_FALSE(resources.Load<TextAsset>(""));
  EXPECT_FALSE(resources.Load<Image>("Textures/NormalMaps/Absent"));  // logged once only
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Textures/NormalMaps/Absent\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"../outside\""), 1);
  // Failures do not count as cached assets, even though the repeated path is warned about just
  // once.
  EXPECT_EQ(resources.cachedCount(), 0u);
}

TEST_F(ResourcesTest, ACorruptFileGivesNullAndOneWarningNamingIt) {
  LogCapture log;
  EXPECT_FALSE(resources.Load<Image>("Textures/Broken"));
  EXPECT_FALSE(resources.Load<Image>("Textures/Broken"));
  // Two failed loads may leave one line of any level, not merely one warning.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, (folder / "Textures" / "Broken.png").string()), 1);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyWhatNothingElseHolds) {
  auto kept = resources.Load<Image>("Textures/BlackTexture");
  const Image* keptAddress = kept.get();
  // The results of this load and the next are discarded, leaving the cache as the sole owner of
  // both texts.
  resources.Load<TextAsset>("XML/Models");
  resources.Load<TextAsset>("privacy_policy");
  EXPECT_EQ(resources.Load<Image>("Textures/BlackTexture"), kept);  // cached: the same object
  ASSERT_EQ(resources.cachedCount(), 3u);

  // Of the three cached assets the two texts go; the image stays because kept still points to it.
  EXPECT_EQ(resources.UnloadUnusedAssets(), 2u);
  EXPECT_EQ(resources.cachedCount(), 1u);
  // The same address shows that the image was neither dropped nor read again.
  EXPECT_EQ(resources.Load<Image>("Textures/BlackTexture").get(), keptAddress);
  const auto reloaded = resources.Load<TextAsset>("XML/Models");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->text, "<Models />");

  // Leaves the image with the cache alone, while reloaded still holds its text, so one of the two
  // entries goes.
  kept.reset();
  EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);  // the image; the text is still held
  EXPECT_EQ(resources.cachedCount(), 1u);
}

TEST_F(ResourcesTest, ARegisteredKindIsBuiltOnAnotherAndCachedApart) {
  int loads = 0;
  // The loader calls Load again from inside a Load, so Resources must not hold a non-recursive
  // lock while it runs. A null image is passed on as a null texture.
  resources.RegisterLoader<TestTexture>([&loads](Resources& r, const std::string& path) -> std::shared_ptr<TestTexture> {
    ++loads;
    const auto image = r.Load<Image>(path);
    return image ? std::make_shared<TestTexture>(TestTexture{image->width}) : nullptr;
  });
  const auto texture = resources.Load<TestTexture>("Textures/BlackTexture");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(resources.Load<TestTexture>("Textures/BlackTexture"), texture);
  // The second request was answered from the cache, since the loader ran once for two loads.
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(resources.Load<TestTexture>("Textures/Absent"));
  // The image it was built from is unused once the texture exists, and goes first.
  EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
  EXPECT_EQ(resources.Load<TestTexture>("Textures/BlackTexture"), texture);
}

TEST_F(ResourcesTest, ThreadsLoadingTheSamePathShareOneAsset) {
  constexpr int kThreads = 8;
  // Sized before the threads start, so each one writes only its own element and the vector needs
  // no lock.
  std::vector<std::shared_ptr<Image>> results(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 20; ++round) {
        results[i] = resources.Load<Image>("Textures/BlackTexture");
        resources.Load<TextAsset>(round % 2 ? "XML/Models" : "privacy_policy");
        // Runs in rounds 0, 5, 10 and 15, while other threads are loading. The calling thread
        // already holds the image in its own slot, so only the texts can be dropped, and the image
        // remains one object for all threads.
        if (round % 5 == 0) resources.UnloadUnusedAssets();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    ASSERT_TRUE(result);
    // Equal pointers, not equal pixels: a second copy loaded in a race would fail here.
    EXPECT_EQ(result, results[0]);
  }
}

TEST(EngineStorage, TheEngineOwnsResourcesDataAndSettingsFromItsOptions) {
  TempFolder folder;
  WriteTestFile(folder / "Resources" / "XML" / "Models.xml", "<Models />");
  EngineOptions options;
  options.resourcesDir = folder / "Resources";
  options.dataDir = folder / "data";
  Engine engine(options);
  EXPECT_TRUE(engine.resources().Load<TextAsset>("XML/Models"));
  EXPECT_TRUE(engine.data().writable());
  // The folder is reported in canonical form, so the expected path needs its symbolic links
  // resolved as well.
  EXPECT_EQ(engine.data().folder(), std::filesystem::weakly_canonical(folder / "data"));
  engine.settings().SetString("sound", "true");
  EXPECT_TRUE(engine.settings().Save());
  // Settings are stored through the engine's own data folder, so the saved file has to be visible
  // there.
  EXPECT_TRUE(engine.data().Exists("settings.json"));
}

}  // namespace
}  // namespace engine
