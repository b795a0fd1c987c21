/*
 * Checks the quads that images and text add to the canvas mesh. Each test places one object in a
 * scene, builds the mesh and then compares its quad count or outer bounds with positions worked
 * out by hand. A changed property shows only after the next `BuildMesh`, so the tests rebuild
 * before each look at the mesh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::RectSpec;
using testing::UiTestScene;

// Centred on the 1080 by 1920 screen, this covers x 340 to 740 and y 860 to 1060, the numbers used
// in the checks below.
const RectSpec kBox{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};

UiRect Bounds(const UiMesh& mesh) {
  // Starts inside out so that the first vertex sets both corners. A mesh without vertices returns
  // this inverted rectangle.
  UiRect bounds{Vector2(1e9f), Vector2(-1e9f)};
  for (const UiVertex& v : mesh.vertices()) {
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
  return bounds;
}

TEST(UiImageTest, MissingSpriteLogsItsNameAndDrawsAPlainRectangle) {
  UiTestScene scene;
  std::vector<std::string> warnings;
  // The sink writes to a local vector, so the previous one is put back before the first ASSERT,
  // which could leave the test early.
  const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  scene.Add("Box", kBox).GetComponent<UiImage>()->SetSpriteName("NoSuchSprite");
  scene.canvas->BuildMesh();
  SetLogSink(previous);
  ASSERT_EQ(scene.canvas->mesh().quadCount(), 1u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("NoSuchSprite"), std::string::npos);
  const UiRect drawn = Bounds(scene.canvas->mesh());
  EXPECT_EQ(drawn.min, Vector2(340, 860));
  EXPECT_EQ(drawn.max, Vector2(740, 1060));
}

TEST(UiImageTest, FillAmountCutsTheQuadFromItsOrigin) {
  UiTestScene scene;
  auto* image = scene.Add("Bar", kBox).GetComponent<UiImage>();
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.25f);
  scene.canvas->BuildMesh();
  // A quarter of the width of 400 is 100, counted from the left edge: 340 + 100 = 440.
  EXPECT_EQ(Bounds(scene.canvas->mesh()).max.x, 440);
  image->SetFillOrigin(1);
  image->SetFillMethod(FillMethod::Vertical);
  scene.canvas->BuildMesh();
  // Origin 1 is the top when filling vertically. A quarter of 200 is 50, so the quad begins at
  // 1060 - 50 = 1010.
  EXPECT_EQ(Bounds(scene.canvas->mesh()).min.y, 1010);
  image->SetFillAmount(0);
  scene.canvas->BuildMesh();
  EXPECT_EQ(scene.canvas->mesh().quadCount(), 0u);
}

TEST(UiImageTest, SlicedSpriteKeepsItsCornersUnstretched) {
  UiTestScene scene(540, 960);  // canvas scale 0.5: a 40-pixel border draws 20 pixels wide
  auto* image = scene.Add("Panel", kBox).GetComponent<UiImage>();
  image->SetSpriteName("ButtonRounded");
  image->SetType(ImageType::Sliced);
  scene.canvas->BuildMesh();
  ASSERT_EQ(scene.canvas->mesh().quadCount(), 1u) << "without a border the sprite is not sliced";

  ASSERT_NE(image->sprite(), nullptr);
  // The border belongs to the sprite, not to the image, so it can be set only once the sprite has
  // been found.
  image->sprite()->SetBorder({40, 40, 40, 40});
  scene.canvas->BuildMesh();
  const UiMesh& mesh = scene.canvas->mesh();
  // The borders cut the sprite into three columns and three rows.
  ASSERT_EQ(mesh.quadCount(), 9u);
  // The first four vertices are one corner piece. Vertex 1 lies across from vertex 0 in x and
  // vertex 2 in y, so the differences are its drawn width and height.
  const UiVertex* corner = &mesh.vertices()[0];
  EXPECT_FLOAT_EQ(corner[1].position.x - corner[0].position.x, 20);
  EXPECT_FLOAT_EQ(corner[2].position.y - corner[0].position.y, 20);
}

TEST(UiTextTest, TextNeverDrawsOutsideItsRectangle) {
  UiTestScene scene;
  GameObject& box = scene.Add("Label", kBox, nullptr, false);
  auto* text = box.AddComponent<Text>();
  text->SetFontSize(60);
  text->SetText("A very long line that will not fit in this small box, however it is set");
  // Runs once as a single overlong line and once wrapped into too many lines, so both directions
  // are tested for overflow.
  for (const bool wrap : {false, true}) {
    text->SetOverflow(wrap, true);
    scene.canvas->BuildMesh();
    ASSERT_GT(scene.canvas->mesh().quadCount(), 0u);
    const UiRect drawn = Bounds(scene.canvas->mesh());
    EXPECT_GE(drawn.min.x, 340);
    EXPECT_LE(drawn.max.x, 740);
    EXPECT_GE(drawn.min.y, 860);
    EXPECT_LE(drawn.max.y, 1060);
  }
  // The wrapped pass came last, so this shows that lines were really dropped and the bounds did
  // not hold just because the text fitted.
  EXPECT_GT(text->layout().wrappedLineCount(), text->layout().lineCount());
}

}  // namespace
}  // namespace engine
