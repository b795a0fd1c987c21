/*
 * Draws small scenes through the render fixture and judges each frame by a few of its pixels.
 * Tests that compare two looks keep the scene and change one input between frames, so a difference
 * in the pixels comes from that input alone. NormalMappedQuad builds the scene shared by the
 * normal map tests, and Row turns a frame into the brightness profile that the blur test measures.
 * Colours are judged by bounds and tolerances, not by exact values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Texture2D.h"

namespace engine::testing {
namespace {

// The comparison is strict: (120, 50, 40) passes, while (120, 60, 40) fails because 120 is not
// more than 2 * 60.
bool RedDominant(const Rgba& p) { return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b; }

// Channels of 0 to 255 give a sum of 0 to 765, and the brightness thresholds in the tests are on
// that scale. Alpha is left out.
int Brightness(const Rgba& p) { return p.r + p.g + p.b; }

// All 16 pixels are equal, so a sample gives the same value at whatever texture coordinate it is
// taken. Normal maps are passed as Linear because their bytes are directions, not colours to be
// converted.
std::shared_ptr<Texture2D> FlatTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, TextureColorSpace space) {
  Image image(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  }
  return std::make_shared<Texture2D>(std::move(image), space, false);
}

/// The quad with tangents, which normal maps need.
std::shared_ptr<Mesh> TangentQuad() {
  auto quad = MakeQuad();
  // One tangent for each of the four corners, pointing along +x, so the red channel of a normal
  // map tilts the normal along x.
  quad->SetTangents(std::vector<Vector4>(4, Vector4(1, 0, 0, 1)));
  return quad;
}

class StudioLook : public RenderFixture {
 protected:
  /// A grey quad with tangents in front of the camera, its material set up for a normal map.
  Material& NormalMappedQuad() {
    AddCamera();
    MeshRenderer& part = AddQuad({0.7f, 0.7f, 0.7f, 1}, vec3::zero, 2);
    part.SetSharedMesh(TangentQuad());
    Material& material = *part.sharedMaterial();
    material.SetShaderName("StandardSpecular");
    // The keyword is on but no _BumpMap is set here. AMissingNormalMapDrawsAsFlat draws in just
    // this state, so a default map must not be added.
    material.EnableKeyword("_NORMALMAP");
    material.SetFloat("_BumpScale", 1);
    return material;
  }
};

TEST_F(StudioLook, AOneColourRedPartIsRedDominantWhereItIsLit) {
  AddCamera();
  MeshRenderer& part = AddQuad({0.8f, 0.05f, 0.08f, 1}, vec3::zero, 2);
  part.sharedMaterial()->SetShaderName("StandardSpecular");
  part.sharedMaterial()->SetFloat("_Glossiness", 0.4f);
  // Grey specular light adds about equally to the three channels, so a highlight that is too
  // strong would wash out the red and fail the check.
  part.sharedMaterial()->SetColor("_SpecColor", {0.2f, 0.2f, 0.2f, 1});
  const Image frame = DrawFrame();
  EXPECT_TRUE(RedDominant(Centre(frame))) << Centre(frame);
}

TEST_F(StudioLook, ANormalMapChangesTheShading) {
  Material& material = NormalMappedQuad();
  // A byte b stands for b / 255 * 2 - 1, so 128 is about 0 and 255 is 1: the normal points
  // straight out of the surface.
  material.SetTexture("_BumpMap", FlatTexture(128, 128, 255, TextureColorSpace::Linear));
  const Rgba flat = Centre(DrawFrame());
  // Normals tilted hard towards +x and -x face towards and away from the key light's side.
  material.SetTexture("_BumpMap", FlatTexture(250, 128, 140, TextureColorSpace::Linear));
  const Rgba tiltedRight = Centre(DrawFrame());
  // Here x is 5 / 255 * 2 - 1 = -0.96, against 0.96 for 250 above. The two maps mirror each other
  // in x and share the same small z of about 0.10.
  material.SetTexture("_BumpMap", FlatTexture(5, 128, 140, TextureColorSpace::Linear));
  const Rgba tiltedLeft = Centre(DrawFrame());
  // The absolute difference is used because the test does not fix which side is the brighter one.
  // A sum of 30 means 10 per channel on average.
  EXPECT_GT(std::abs(Brightness(tiltedRight) - Brightness(tiltedLeft)), 30) << tiltedRight << " " << tiltedLeft;
  EXPECT_GT(std::abs(Brightness(flat) - Brightness(tiltedLeft)), 15) << flat << " " << tiltedLeft;
}

TEST_F(StudioLook, AMissingNormalMapDrawsAsFlat) {
  Material& material = NormalMappedQuad();
  const Rgba missing = Centre(DrawFrame());
  material.SetTexture("_BumpMap", FlatTexture(128, 128, 255, TextureColorSpace::Linear));
  // The lambda runs at once and draws the second frame, now with the flat map. It scales the bytes
  // back to 0 to 1 because Near compares a pixel with a Color.
  EXPECT_TRUE(Near(missing, [&] {
    const Rgba p = Centre(DrawFrame());
    return Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1);
  }(), 3)) << missing;
}

// The left half of the screen is white, the right half the dark background.
class BlurredEdge : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the scene
    // would still be built for a skipped test.
    if (IsSkipped()) return;
    camera_ = &AddCamera();
    camera_->SetBackgroundColor({0.05f, 0.05f, 0.05f, 1});
    // With its centre at x = -2.5 and a size of 5 the quad spans -5 to 0, which puts its right
    // edge on the middle of the screen.
    MeshRenderer& white = AddQuad({1, 1, 1, 1}, {-2.5f, 0, 0}, 5);
    white.sharedMaterial()->SetShaderName("Unlit");
  }

  /// Brightness along the middle row, left to right.
  std::vector<int> Row() {
    const Image frame = DrawFrame();
    std::vector<int> row;
    for (int x = 0; x < kWidth; ++x) row.push_back(Brightness(PixelAt(frame, x, kHeight / 2)));
    return row;
  }
  static int IntermediatePixels(const std::vector<int>& row) {
    // White sums to 765 and the background to about 3 * 13 = 39, so neither lies between 60 and
    // 700. What is counted is the transition between them.
    return int(std::count_if(row.begin(), row.end(), [](int b) { return b > 60 && b < 700; }));
  }

  Camera* camera_ = nullptr;
};

TEST_F(BlurredEdge, TheBlurTurnsASharpEdgeIntoAGradientAndCanBeSwitchedOffAtEveryQuality) {
  auto* blur = camera_->gameObject().AddComponent<BlurEffect>();
  for (RenderQuality quality : {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}) {
    SCOPED_TRACE(QualityName(quality));
    renderer().SetQuality(quality);
    // The sharp edge is measured again at each quality, after the blur has run at the previous
    // one, so an effect that lingers once disabled would show.
    blur->SetEnabled(false);
    EXPECT_LE(IntermediatePixels(Row()), 2);
    blur->SetEnabled(true);
    const std::vector<int> blurred = Row();
    EXPECT_GE(IntermediatePixels(blurred), 6);
    // Brightness should fall from left to right. A rise of up to 12 in the sum, 4 per channel, is
    // tolerated: 300 followed by 312 passes, 313 does not.
    for (std::size_t x = 1; x < blurred.size(); ++x) EXPECT_LE(blurred[x], blurred[x - 1] + 12) << "x " << x;
  }
}

TEST_F(StudioLook, ALayerTenObjectIsDrawnOnlyByTheStripCamera) {
  const Color green{0, 1, 0, 1};
  Camera& view = AddCamera("3DCamera");
  // Layer 10 is bit 10, value 1024. Clearing it here and setting only it on the strip camera
  // splits the layers between the two.
  view.SetCullingMask(Camera::kEverything & ~(1u << 10));
  Camera& strip = AddCamera("StripCamera");
  strip.SetDepth(1);
  strip.SetRect({0, 0, 0.5f, 1});
  strip.SetBackgroundColor(green);
  strip.SetCullingMask(1u << 10);
  MeshRenderer& card = AddQuad({1, 0, 0, 1}, {-0.2f, 0.9f, 0}, 0.3f);
  card.gameObject().SetLayer(10);
  AddQuad({1, 0, 0, 1}, {-0.2f, -0.9f, 0}, 0.3f);  // layer 0, in the strip camera's half
  // The points come from the strip camera, because its half-width rectangle gives it another
  // projection than the full-screen view.
  const Vector2 cardPoint(Vector2(strip.WorldToScreenPoint({-0.2f, 0.9f, 0})));
  const Vector2 otherPoint(Vector2(strip.WorldToScreenPoint({-0.2f, -0.9f, 0})));
  const Image frame = DrawFrame();
  // Screen points count y from the bottom and image rows from the top, so y = 0 becomes row
  // kHeight - 1.
  const auto at = [&](const Vector2& p) { return PixelAt(frame, int(p.x), kHeight - 1 - int(p.y)); };
  EXPECT_TRUE(RedDominant(at(cardPoint))) << at(cardPoint);
  EXPECT_TRUE(Near(at(otherPoint), green)) << at(otherPoint);
  strip.SetEnabled(false);
  const Image withoutStrip = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(withoutStrip, int(cardPoint.x), kHeight - 1 - int(cardPoint.y)), kBackground));
}

TEST_F(StudioLook, ACapturedTextureHoldsTheRectangleTheRightWayUp) {
  Camera& camera = AddCamera();
  // Three quarters up from the bottom and a quarter in from the left is the centre of the top left
  // quarter, which is the rectangle captured below.
  const Vector3 topLeft = camera.ScreenToWorldPoint({kWidth * 0.25f, kHeight * 0.75f, 3});
  AddQuad({1, 0, 0, 1}, topLeft, 0.5f);
  DrawFrame();
  const auto capture = renderer().CaptureTexture({0, kHeight / 2, kWidth / 2, kHeight / 2});
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->width(), kWidth / 2);
  EXPECT_EQ(capture->height(), kHeight / 2);
  EXPECT_TRUE(RedDominant(PixelAt(capture->image(), kWidth / 4, kHeight / 4)));
  EXPECT_TRUE(Near(PixelAt(capture->image(), 1, 1), kBackground));
  // A rectangle one pixel wider than the frame gives null instead of a cropped texture.
  EXPECT_EQ(renderer().CaptureTexture({0, 0, kWidth + 1, 1}), nullptr);
}

TEST_F(StudioLook, EverySharedMaterialExistsAndDrawsWithoutAGlError) {
  RegisterRenderResources(engine().resources());
  GameObject& holder = scene().CreateObject("MaterialsHolder");
  auto* library = holder.AddComponent<MeshRenderer>();
  library->Configure(ComponentSettings(engine(), nlohmann::json{{"materials", "Materials/MaterialsHolder"}}, "test"));
  std::map<std::string, std::shared_ptr<Material>> byName;
  for (const auto& material : library->sharedMaterials()) byName[material->name()] = material;
  AddCamera();
  MeshRenderer& quad = AddQuad({1, 1, 1, 1});
  quad.SetSharedMesh(TangentQuad());
  // Empties the list of errors left by the setup, so the checks in the loop see only those of
  // their own draw.
  renderer().TakeGlErrors();
  for (const char* name : {"StandardSpecularSetup", "StandardSpecularSetupCullOff", "RhinestoneShader", "WrongPosition",
                           "WrongPosChangeColor", "Background", "MaterialForSliderModels",
                           "MaterialForSliderModelsCullOff", "Selected", "Deselected", "SriteTilePattern",
                           "SriteTileDetail", "PatternRGB"}) {
    SCOPED_TRACE(name);
    // This has to stop the test before byName[name] is used: for an unknown name that operator
    // would insert a null pointer, which the copy below would dereference.
    ASSERT_TRUE(byName.count(name));
    if (std::string_view(name) == "PatternRGB") continue;  // a generator, not a surface
    // The keywords are enabled on a copy, so the library's shared material stays as it was loaded.
    auto material = std::make_shared<Material>(*byName[name]);
    for (const char* keyword : {"_NORMALMAP", "_EMISSION"}) material->EnableKeyword(keyword);
    quad.SetSharedMaterial(material);
    const Rgba centre = Centre(DrawFrame());
    EXPECT_TRUE(renderer().TakeGlErrors().empty());
    EXPECT_FALSE(Near(centre, {1, 0, 1, 1}, 8)) << "drawn with the error shader: " << centre;
  }
}

}  // namespace
}  // namespace engine::testing
