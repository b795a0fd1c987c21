/*
 * Drives the queue that paints dress surfaces step by step, and the red blink of a clicked
 * material. A surface test queues a catalog pattern on the first dress bottom, advances with
 * Steps, then reads the material, the queue and the captured log. The log tells which route was
 * taken: "CreateDiffuse" when the pattern generator starts, "COPY True" when a placed ribbon of
 * the same look served as the source. The catalogs, the dress and the log settings are
 * program-wide, so the fixture sets them for each test and puts the log settings back afterwards.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/dress/MaterialMenager.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Ribbon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace game {
namespace {

using GV = GlobalVariables;

class MaterialMenagerTest : public testing::GameFixture {
 protected:
  // The catalogs come first because bottom() and Queue read from them. A new dress per test keeps
  // ribbons placed by one test out of the next one's search.
  MaterialMenagerTest() {
    LoadCatalogs();
    GV::dress = std::make_shared<Dress>();
    previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    engine::SetLogLevel(engine::LogLevel::Debug);  // the queue's copy line is a debug line
  }
  // The sink captures this fixture and writes to log, so it is taken out here, while log still
  // exists.
  ~MaterialMenagerTest() override {
    engine::SetLogLevel(previousLevel_);
    engine::SetLogSink(previousSink_);
  }

  DressBottom& bottom() { return *GV::listOfDressBottoms[0]; }
  engine::Material& material() { return *bottom().refToMaterial; }
  /// Gives the bottom catalog pattern `position` and queues it.
  void Queue(int position) {
    Pattern look;
    look.SetValues(*GV::listOfPatterns[std::size_t(position)]);
    // A ribbon carries its instantiateId here; the dress part gets -1 instead.
    look.idOfAccessory = -1;
    // Without a material the entry would never leave the queue.
    look.material = bottom().refToMaterial;
    bottom().SetRefToDressMaterial(look);
  }
  /// A placed ribbon showing catalog pattern `position`, its "Model" material with a bump map or not.
  std::shared_ptr<Ribbon> PlacedRibbon(int position, bool withBumpMap) {
    auto ribbon = std::make_shared<Ribbon>();
    ribbon->refToModel = &AddDecoration(*scene().Find("3dScene/Model"), "Bow_" + std::to_string(ribbon->instantiateId));
    // Textures and scale go to the material the model shows, the tint below to a second one, so a
    // test can tell where each copied value came from.
    auto shown = ribbon->refToModel->Find("Model")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    shown->SetTexture("_MainTex", std::make_shared<engine::Texture2D>(engine::Image(2, 2)));
    if (withBumpMap) shown->SetTexture("_BumpMap", std::make_shared<engine::Texture2D>(engine::Image(2, 2)));
    shown->SetTextureScale("_MainTex", {3, 3});
    ribbon->refToDressMat->SetValues(*GV::listOfPatterns[std::size_t(position)]);
    ribbon->refToDressMat->idOfAccessory = ribbon->instantiateId;
    ribbon->refToDressMat->material = NamedMaterial("RibbonLook");
    ribbon->refToDressMat->material->SetColor("_Color", {0.25f, 0.5f, 0.75f, 1});
    GV::dress->lisOfAccessories.push_back(ribbon);
    return ribbon;
  }
  // Counts lines equal to the text, not lines that merely contain it.
  int Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }

  std::vector<std::string> log;

 private:
  engine::LogSink previousSink_;
  // Read before the constructor body changes the level.
  engine::LogLevel previousLevel_ = engine::GetLogLevel();
};

TEST_F(MaterialMenagerTest, AOneColourSurfaceIsDoneInOneStep) {
  // Set beforehand, so that the null check below proves the old picture is removed.
  material().SetTexture("_MainTex", std::make_shared<engine::Texture2D>(engine::Image(2, 2)));
  Queue(0);
  Steps(1);
  EXPECT_TRUE(queue().listForGenerateTextures.empty());
  EXPECT_EQ(material().GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(material().GetColor("_Color"), GV::listOfPatterns[0]->color1->color);
  EXPECT_TRUE(material().IsKeywordEnabled("_NORMALMAP"));
  EXPECT_FLOAT_EQ(material().GetFloat("_Glossiness"), 0.25f);
  // The weave is drawn larger and deeper on a garment than the catalog's tile and strength.
  EXPECT_FLOAT_EQ(material().GetTextureScale("_DetailNormal").x, 4.5f * 0.5f);
  // The two expected values come to 2.25 for the scale and 1.6 for the strength; a smaller scale
  // repeats the weave less often, which draws it larger.
  EXPECT_FLOAT_EQ(material().GetFloat("_DetailNormalScale"), 0.8f * 2);
  EXPECT_EQ(Count("CreateDiffuse"), 0) << "the generator is not started";
}

TEST_F(MaterialMenagerTest, ATwoColourSurfaceWaitsForTheGenerator) {
  Queue(1);
  Steps(1);
  EXPECT_EQ(Count("CreateDiffuse"), 1);
  // The picture may be ready within the first step. If not, the entry waits at the front, and one
  // more step after the rebuild must finish it.
  if (!queue().listForGenerateTextures.empty()) {
    EXPECT_TRUE(queue().listForGenerateTextures.front()->setPropToDiffuse);
    GV::proceduralMaterials.at("PatternRGB")->WaitForRebuild();
    Steps(1);
  }
  EXPECT_TRUE(queue().listForGenerateTextures.empty());
  EXPECT_EQ(Count("CreateDiffuse"), 1) << "started once";
  const auto texture = material().GetTexture("_MainTex");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), engine::PatternGenerator::kDefaultOutputSize);
  EXPECT_NE(texture, GV::proceduralMaterials.at("PatternRGB")->GetGeneratedTextures().front()) << "a copy of its own";
  // A white tint leaves the colours of the painted picture unchanged.
  EXPECT_EQ(material().GetColor("_Color"), engine::Color(1, 1, 1, 1));
}

TEST_F(MaterialMenagerTest, ASameLookAccessoryIsCopiedByReference) {
  const auto source = PlacedRibbon(1, true);
  Queue(1);
  Steps(1);
  EXPECT_TRUE(queue().listForGenerateTextures.empty());
  const auto shown = source->refToModel->Find("Model")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  // Comparing the pointers shows that both materials share one texture; equal pixels alone would
  // not prove that.
  EXPECT_EQ(material().GetTexture("_MainTex"), shown->GetTexture("_MainTex"));
  EXPECT_EQ(material().GetTexture("_BumpMap"), shown->GetTexture("_BumpMap"));
  EXPECT_EQ(material().GetTextureScale("_MainTex"), engine::Vector2(3, 3));
  EXPECT_EQ(material().GetColor("_Color"), engine::Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_EQ(Count("COPY True"), 1);
  EXPECT_EQ(Count("CreateDiffuse"), 0);
}

TEST_F(MaterialMenagerTest, TheFirstSameLookAccessoryEndsTheSearch) {
  // This ribbon has the right look but no bump map. The search stops at it with "COPY False" and
  // never reaches the usable second one, so the generator has to start.
  PlacedRibbon(1, false);
  const auto usable = PlacedRibbon(1, true);
  Queue(1);
  Steps(1);
  EXPECT_EQ(Count("COPY False"), 1);
  EXPECT_EQ(Count("CreateDiffuse"), 1);
  const auto shown = usable->refToModel->Find("Model")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_NE(material().GetTexture("_MainTex"), shown->GetTexture("_MainTex"));
}

TEST_F(MaterialMenagerTest, APartQueuedTwiceIsDrawnTwice) {
  Queue(0);
  Queue(0);
  Steps(1);
  // One step takes one entry, and a second entry for the same material is not merged with the
  // first.
  EXPECT_EQ(queue().listForGenerateTextures.size(), 1u);
  Steps(1);
  EXPECT_TRUE(queue().listForGenerateTextures.empty());
  EXPECT_EQ(Count("COPY False"), 2);
}

TEST_F(MaterialMenagerTest, ASurfaceWithoutMaterialStaysQueued) {
  // Pushed directly, because Queue would give the pattern a material.
  queue().listForGenerateTextures.push_back(std::make_shared<Pattern>());
  Steps(3);
  EXPECT_EQ(queue().listForGenerateTextures.size(), 1u);
}

// One blink: the arguments for ClickedOfMaterial, the colour property that is animated, and the
// shader expected at the end.
struct BlinkCase {
  bool rhinestone;
  const char* part;
  const char* property;
  const char* shader;
};
// Names the case in test listings and failure messages.
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << (c.rhinestone ? "rhinestone" : c.part); }

class BlinkTest : public MaterialMenagerTest, public ::testing::WithParamInterface<BlinkCase> {};

// A rhinestone's blink comes back to the gem's own colour; an emission blink to black.
TEST_P(BlinkTest, RisesToRedAndFallsBackToItsRestColour) {
  const BlinkCase& c = GetParam();
  // Starts on the shader "Own", so the rhinestone case also shows that its shader is left alone.
  const auto blinking = NamedMaterial("Blinking", "Own");
  const engine::Color own(0.2f, 0.6f, 0.9f, 1);
  blinking->SetColor("_Color", own);
  // The red value to return to: 0.2 for the rhinestone, 0 for an emission blink.
  const float rest = c.rhinestone ? own.r : 0;
  queue().ClickedOfMaterial(blinking, c.rhinestone, c.part);
  float peak = 0;
  int steps = 0;
  // The blink is over once matForAnim is empty; the bound keeps a blink that never ends from
  // hanging the test.
  while (queue().matForAnim && steps < 1000) {
    Steps(1);
    ++steps;
    peak = std::max(peak, blinking->GetColor(c.property).r);
    if (queue().matForAnim) {
      EXPECT_TRUE(queue().animateMaterial);
    }
  }
  EXPECT_LT(steps, 1000) << "the blink ends";
  EXPECT_GT(peak, 0.9999f);
  EXPECT_NEAR(blinking->GetColor(c.property).r, rest, 1e-4f);
  if (c.rhinestone) {
    EXPECT_NEAR(blinking->GetColor("_Color").b, own.b, 1e-4f);
  }
  EXPECT_FALSE(queue().animateMaterial);
  EXPECT_EQ(blinking->shaderName(), c.shader);
  EXPECT_TRUE(blinking->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(queue().endEmissionVec, engine::Vector4(1, 0, 0, 1));
}

// Among the emission cases only "DressBottoms" ends on the plain specular shader; a sleeve and an
// empty part name both get the "CullOff" one.
INSTANTIATE_TEST_SUITE_P(Cases, BlinkTest,
                         ::testing::Values(BlinkCase{true, "", "_Color", "Own"},
                                           BlinkCase{false, "DressLeftSleeves", "_EmissionColor", "StandardSpecularCullOff"},
                                           BlinkCase{false, "DressBottoms", "_EmissionColor", "StandardSpecular"},
                                           BlinkCase{false, "", "_EmissionColor", "StandardSpecularCullOff"}));

}  // namespace
}  // namespace game
