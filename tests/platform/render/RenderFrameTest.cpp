/*
 * Draws small scenes through the whole engine and renderer and judges the result by the pixels
 * read back. Each test adds cameras and quads to the persistent scene, calls DrawFrame, and probes
 * the centre, a corner or chosen points of the 48 by 80 image. Tests that loop over cases keep one
 * scene and change it between frames, so later cases also show that the renderer picks up edits.
 * The second half works under flat lighting, where exact colours can be predicted for textures,
 * offsets, dropped pixels and read-back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/render/Lighting.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Texture2D.h"

namespace engine::testing {
namespace {

// Lighting changes the exact shade of a lit quad, so the test is a ratio: (150, 60, 60) passes,
// (150, 80, 60) fails because 150 is not above 160. kBackground fails too, since its red is about
// 26.
bool RedDominant(const Rgba& p) { return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b; }

using RenderFrame = RenderFixture;

// One camera is reused for three backgrounds, so a clear colour remembered from the first frame
// would fail the second. The probes are (1, 1), the middle and the last pixel (47, 79).
TEST_F(RenderFrame, ClearColourReachesEveryCapturedPixel) {
  Camera& camera = AddCamera();
  for (const Color& background : {Color(1, 0, 0, 1), Color(0.2f, 0.4f, 0.6f, 1), Color(0, 0, 0, 1)}) {
    camera.SetBackgroundColor(background);
    const Image frame = DrawFrame();
    for (const Rgba& pixel : {Corner(frame), Centre(frame), PixelAt(frame, kWidth - 1, kHeight - 1)}) {
      EXPECT_TRUE(Near(pixel, background)) << pixel;
    }
  }
}

// The quad is there so that the frame is black for want of a camera, not for want of something to
// draw.
TEST_F(RenderFrame, NoCameraGivesABlackFrame) {
  AddQuad({1, 0, 0, 1});
  EXPECT_TRUE(Near(Centre(DrawFrame()), {0, 0, 0, 1}));
}

TEST_F(RenderFrame, LitRedQuadIsRedWhereItIsAndBackgroundElsewhere) {
  AddCamera();
  AddQuad({1, 0, 0, 1});
  const Image frame = DrawFrame();
  EXPECT_TRUE(RedDominant(Centre(frame))) << Centre(frame);
  EXPECT_TRUE(Near(Corner(frame), kBackground)) << Corner(frame);
}

// Mirroring in x reverses the winding of the triangles on screen, so the choice of front face has
// to follow the sign of the object's scale. Without that, the third case would vanish and the
// fourth would appear.
TEST_F(RenderFrame, OnlyFrontFacesAreDrawnAndMirroringKeepsThem) {
  struct Case {
    const char* what;
    Vector3 euler;
    Vector3 scale;
    bool visible;
  };
  const Case cases[] = {
      {"facing the camera", {0, 0, 0}, {1, 1, 1}, true},
      {"turned away", {0, 180, 0}, {1, 1, 1}, false},
      {"mirrored in x", {0, 0, 0}, {-1, 1, 1}, true},
      {"mirrored and turned away", {0, 180, 0}, {-1, 1, 1}, false},
  };
  AddCamera();
  MeshRenderer& quad = AddQuad({1, 0, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quad.transform().SetEulerAngles(c.euler);
    // This replaces the scale AddQuad set. Every case sets both rotation and scale, so nothing
    // carries over from the case before.
    quad.transform().SetLocalScale(c.scale);
    EXPECT_EQ(RedDominant(Centre(DrawFrame())), c.visible);
  }
}

// The three conditions are independent and each is switched off alone. Layer 8 corresponds to mask
// bit 1 << 8, which is 256; the third case sets every other bit.
TEST_F(RenderFrame, ObjectsAreDrawnWhenOnAVisibleLayerActiveAndEnabled) {
  struct Case {
    const char* what;
    std::uint32_t cullingMask;
    bool active;
    bool enabled;
    bool visible;
  };
  constexpr int kLayer = 8;
  const Case cases[] = {
      {"everything", Camera::kEverything, true, true, true},
      {"its layer only", 1u << kLayer, true, true, true},
      {"other layers only", ~(1u << kLayer), true, true, false},
      {"inactive object", Camera::kEverything, false, true, false},
      {"disabled renderer", Camera::kEverything, true, false, false},
  };
  Camera& camera = AddCamera();
  MeshRenderer& quad = AddQuad({1, 0, 0, 1});
  quad.gameObject().SetLayer(kLayer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three settings are written for each case, which also brings the object back after the
    // inactive case.
    camera.SetCullingMask(c.cullingMask);
    quad.gameObject().SetActive(c.active);
    quad.SetEnabled(c.enabled);
    EXPECT_EQ(RedDominant(Centre(DrawFrame())), c.visible);
  }
}

TEST_F(RenderFrame, CamerasDrawInDepthOrderEachClearingItsOwnViewport) {
  const Color green{0, 1, 0, 1};
  Camera& full = AddCamera("Full");
  Camera& leftHalf = AddCamera("LeftHalf");
  // Half of 48 pixels is 24, so this viewport covers columns 0 to 23. The probes at x = 12 and x =
  // 36 fall well inside either half.
  leftHalf.SetRect({0, 0, 0.5f, 1});
  leftHalf.SetBackgroundColor(green);

  leftHalf.SetDepth(1);  // drawn after the full-screen camera
  Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, kWidth / 4, kHeight / 2), green));
  EXPECT_TRUE(Near(PixelAt(frame, 3 * kWidth / 4, kHeight / 2), kBackground));

  full.SetDepth(2);  // now the full-screen camera clears over it
  frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, kWidth / 4, kHeight / 2), kBackground));
}

// The quad is on layer 1, which the mask of the first camera leaves out, so red at the centre can
// only come from the second one. With the Depth flag that camera leaves the colour already in the
// frame.
TEST_F(RenderFrame, DepthOnlyCameraDrawsOverTheCameraBeforeIt) {
  Camera& below = AddCamera("Below");
  AddQuad({1, 0, 0, 1}).gameObject().SetLayer(1);
  below.SetCullingMask(1u << 0);
  Camera& above = AddCamera("Above");
  above.SetDepth(1);
  above.SetClearFlags(CameraClearFlags::Depth);
  above.SetCullingMask(1u << 1);
  const Image frame = DrawFrame();
  EXPECT_TRUE(RedDominant(Centre(frame))) << Centre(frame);
  EXPECT_TRUE(Near(Corner(frame), kBackground)) << Corner(frame);
}

TEST_F(RenderFrame, AMeshEditedAfterItsFirstDrawIsDrawnAsEdited) {
  AddCamera();
  MeshRenderer& quad = AddQuad({1, 0, 0, 1});
  // The first draw has to succeed before the edit, or the test would not cover a mesh the renderer
  // has already used.
  ASSERT_TRUE(RedDominant(Centre(DrawFrame())));
  std::vector<Vector3> moved = quad.sharedMesh()->vertices();
  // The quad spans y from -0.5 to 0.5, so afterwards it spans -2.5 to -1.5 and no longer covers
  // the centre.
  for (Vector3& v : moved) v.y -= 2;  // out of the centre, down
  // The edit was made on a copy of the vertices; handing it back through SetVertices is what
  // changes the mesh.
  quad.sharedMesh()->SetVertices(moved);
  EXPECT_TRUE(Near(Centre(DrawFrame()), kBackground));
}

// There are no expectations here: the test passes if neither order of destruction crashes. A
// renderer must not reach into an engine that is gone, and an engine must not call a renderer that
// is gone. Both pairs live beside the fixture's own and share its device.
TEST_F(RenderFrame, EitherTheEngineOrTheRendererMayGoFirst) {
  auto engineFirst = std::make_unique<Engine>();
  auto rendererLast = std::make_unique<RenderSystem>(*engineFirst, device());
  engineFirst.reset();
  rendererLast.reset();

  auto engineLast = std::make_unique<Engine>();
  auto rendererFirst = std::make_unique<RenderSystem>(*engineLast, device());
  rendererFirst.reset();
  engineLast->Frame(1.0f / 60);  // its render phase no longer draws
}

// With no direct light and a white ambient the lit shader shows the surface colour
// itself, so what reaches the frame is the authored colour after decoding and encoding.
class SurfaceColour : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // GTEST_SKIP in the base SetUp returns only from that function. Without this check the code
    // below would use a renderer that was never made.
    if (IsSkipped()) return;
    Lighting& lighting = renderer().lighting();
    lighting.key.intensity = lighting.fill.intensity = lighting.rim.intensity = 0;
    // Sky and ground are equal, so the ambient light does not depend on which way a surface faces.
    lighting.skyColor = lighting.groundColor = Color(1);
    lighting.ambientIntensity = 1;
    AddCamera();
  }

  static std::shared_ptr<Texture2D> Solid(std::uint8_t value, TextureColorSpace space) {
    Image image(2, 2);
    // Every fourth byte is alpha and stays opaque; the other three take the value, which gives a
    // grey.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = (i % 4 == 3) ? 255 : value;
    return std::make_shared<Texture2D>(std::move(image), space);
  }
};

// Material colours count as sRGB and are multiplied in linear space. A linear texel of 128 is
// 0.502 and encodes to about 0.735. In the last case 128 decodes to 0.216 and 0.5 to 0.214; their
// product 0.046 encodes to about 0.239, where multiplying the sRGB values would give 0.25.
TEST_F(SurfaceColour, SrgbColoursAndTexturesComeOutAsAuthored) {
  struct Case {
    const char* what;
    std::shared_ptr<Texture2D> texture;
    float color;
    float expected;
  };
  const Case cases[] = {
      {"no texture, mid-grey colour", nullptr, 0.5f, 0.5f},
      {"sRGB mid-grey texture", Solid(128, TextureColorSpace::Srgb), 1, 128 / 255.0f},
      {"linear mid-grey texture is brighter", Solid(128, TextureColorSpace::Linear), 1, 0.735f},
      {"sRGB texture times colour multiply in linear", Solid(128, TextureColorSpace::Srgb), 0.5f, 0.239f},
  };
  MeshRenderer& quad = AddQuad(Color(1), vec3::zero, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quad.sharedMaterial()->SetColor(Color(c.color, c.color, c.color, 1));
    quad.sharedMaterial()->SetMainTexture(c.texture);
    const Rgba centre = Centre(DrawFrame());
    EXPECT_TRUE(Near(centre, Color(c.expected, c.expected, c.expected, 1), 3)) << centre;
  }
}

TEST_F(SurfaceColour, TheImageTopShowsAtTheTopOfTheQuadAndOffsetsShiftIt) {
  const Color red{1, 0, 0, 1};
  const Color green{0, 1, 0, 1};
  struct Case {
    const char* what;
    Vector2 offset;
    Color upper;
    Color lower;
  };
  const Case cases[] = {
      {"as drawn", {0, 0}, red, green},
      {"shifted by half the image and repeated", {0, 0.5f}, green, red},
  };
  Image image(1, 2);
  // The temporary array lives until the end of the full expression, so its iterator is valid while
  // the four bytes are copied.
  std::copy_n(std::array<std::uint8_t, 4>{255, 0, 0, 255}.begin(), 4, image.At(0, 0));
  std::copy_n(std::array<std::uint8_t, 4>{0, 255, 0, 255}.begin(), 4, image.At(0, 1));
  auto texture = std::make_shared<Texture2D>(std::move(image), TextureColorSpace::Srgb, false);
  // Point sampling keeps the two rows from blending, so probes only five pixels from the middle
  // still read pure colours.
  texture->SetFilterMode(FilterMode::Point);
  MeshRenderer& quad = AddQuad(Color(1), vec3::zero, 2);
  quad.sharedMaterial()->SetMainTexture(texture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quad.sharedMaterial()->SetTextureOffset(Material::kMainTex, c.offset);
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2, kHeight / 2 - 5), c.upper)) << "upper half";
    EXPECT_TRUE(Near(PixelAt(frame, kWidth / 2, kHeight / 2 + 5), c.lower)) << "lower half";
  }
}

TEST_F(SurfaceColour, ADrawnOnlyTextureDropsItsPixelsOnUploadAndStaysDrawnUntilItGetsNewOnes) {
  const Color grey(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
  const auto drawnOnly = Solid(128, TextureColorSpace::Srgb);
  // The mark is set before the first draw because the pixels go at the moment of upload.
  drawnOnly->DropPixelsOnUpload();
  Material& material = *AddQuad(Color(1), vec3::zero, 2).sharedMaterial();
  material.SetMainTexture(drawnOnly);

  EXPECT_TRUE(Near(Centre(DrawFrame()), grey, 3));
  EXPECT_TRUE(drawnOnly->pixelsDropped());
  EXPECT_TRUE(drawnOnly->image().pixels.empty());
  EXPECT_EQ(drawnOnly->width(), 2) << "its size stays";

  drawnOnly->SetFilterMode(FilterMode::Point);  // a change of sampling only: the GPU copy stays
  EXPECT_TRUE(Near(Centre(DrawFrame()), grey, 3)) << "not the white stand-in";

  Image white(2, 2);
  std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t(255));
  drawnOnly->SetImage(std::move(white));
  EXPECT_FALSE(drawnOnly->pixelsDropped());
  // White times 0.5 comes out as 0.5, while a leftover grey copy would come out near 0.239, so the
  // expectation tells new pixels from old.
  material.SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(Near(Centre(DrawFrame()), Color(0.5f, 0.5f, 0.5f, 1), 3)) << "the new pixels are drawn";

  const auto kept = Solid(128, TextureColorSpace::Srgb);
  material.SetMainTexture(kept);
  DrawFrame();
  // Two by two pixels of four bytes each.
  EXPECT_EQ(kept->image().pixels.size(), 16u) << "an unmarked texture keeps its pixels";
  EXPECT_TRUE(renderer().TakeGlErrors().empty());
}

TEST_F(SurfaceColour, ADrawnOnlyTextureIsReadBackFromTheGpuAsItWasGiven) {
  // Four different corners, so a row or column swapped on the way shows.
  Image given(2, 2);
  const std::array<std::array<std::uint8_t, 4>, 4> corners = {
      {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}, {120, 60, 30, 255}}};
  // Index 0 goes to (0, 0), 1 to (1, 0), 2 to (0, 1) and 3 to (1, 1).
  for (std::size_t i = 0; i < corners.size(); ++i) std::copy_n(corners[i].begin(), 4, given.At(int(i % 2), int(i / 2)));
  for (TextureColorSpace space : {TextureColorSpace::Srgb, TextureColorSpace::Linear}) {
    // The texture gets a copy of the image, so the original remains for comparison after the
    // texture has dropped its own.
    auto texture = std::make_shared<Texture2D>(Image(given), space, true);
    texture->DropPixelsOnUpload();
    AddQuad(Color(1), vec3::zero, 2).sharedMaterial()->SetMainTexture(texture);
    DrawFrame();
    // Only once the pixels are gone from memory does the read below prove that they came from the
    // GPU.
    ASSERT_TRUE(texture->pixelsDropped());
    const Image read = renderer().ReadTexture(texture);
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.pixels, given.pixels) << (space == TextureColorSpace::Srgb ? "sRGB" : "linear");
  }
  EXPECT_TRUE(renderer().ReadTexture(nullptr).empty());
  EXPECT_TRUE(renderer().TakeGlErrors().empty());
}

}  // namespace
}  // namespace engine::testing
