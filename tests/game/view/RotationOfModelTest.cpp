/*
 * Tests turning and tilting the view of the 3D model with drags, preset turns, taps and zoom.
 * Simulated pointer input passes through engine frames, and results are read from the camera
 * holder's x angle, the rotation holder's y angle and the calls recorded by the strip. A tilt is
 * worked out from the distance to the point of the press and is added again on each frame the
 * finger is held there. The scene starts at a tilt of 6 degrees, which is also where a reset
 * returns to.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/view/CameraMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/game/view/ViewSceneFixture.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

constexpr float kAspect = 1080.0f / 1920.0f;
const engine::Vector2 kCentre{540, 960};

class RotationOfModelTest : public ViewSceneFixture {
 protected:
  float Tilt() { return Object("3dScene/CameraHolder").transform().eulerAngles().x; }
  float Turn() { return Object("3dScene/Model/RotationHolder").transform().localEulerAngles().y; }
  // Holds the finger `offset` pixels away from where it went down for `frames` frames.
  void Drag(const engine::Vector2& offset, int frames = 1) {
    Press(kCentre);
    for (int i = 0; i < frames; ++i) MoveTo(kCentre + offset);
    Release();
  }
};

TEST_F(RotationOfModelTest, AVerticalDragTiltsPastNinePixelsWithinTheBand) {
  struct Case {
    const char* what;
    float dy;
    float expectedTilt;
  };
  // 0.72 / 0.5625 = 1.28 degrees, so a drag of 10 pixels down ends at 7.28.
  const float step = 0.072f * 10 / kAspect;
  // A step that would leave the band is refused as a whole, not cut to its edge: 10 pixels up
  // would give 4.72 and 400 down 57.2, and both stay at 6.
  const Case cases[] = {
      {"9 px is still a touch", -9, 6},
      {"10 px downwards tilts", -10, 6 + step},
      {"upwards from the rest would reach 6 degrees or less", 10, 6},
      {"one step past 40 degrees", -400, 6},
  };
  for (const Case& c : cases) {
    // Each case starts from the rest tilt again, since a drag's tilt stays after the release.
    Object("3dScene/CameraHolder").transform().SetEulerAngles({6, 0, 0});
    Drag({0, c.dy});
    EXPECT_NEAR(Tilt(), c.expectedTilt, 0.01f) << c.what;
  }
}

TEST_F(RotationOfModelTest, AHeldTiltAccumulatesAndStopsShortOf40Degrees) {
  // From 6 degrees, 26 steps of 1.28 reach 39.28 and the next would pass 40, so 60 held frames are
  // more than enough.
  Drag({0, -10}, 60);
  EXPECT_LT(Tilt(), 40.0f);
  EXPECT_GT(Tilt(), 40.0f - 0.072f * 10 / kAspect);
}

TEST_F(RotationOfModelTest, AHorizontalDragTurnsPast21Pixels) {
  const float start = Turn();
  Drag({21, 0});
  EXPECT_NEAR(Turn(), start, 1e-3f);
  Drag({22, 0});
  // 22 / 0.5625 is 39.1, and times 0.0871557 * 2 * -0.75 that gives about -5.11 degrees.
  EXPECT_NEAR(Turn(), start + 22 / kAspect * 0.0871557f * 2 * -0.75f, 0.01f) << "right turns the model clockwise";
}

TEST_F(RotationOfModelTest, TheCopyMenuAndHeldInterfaceBlockDrags) {
  const float start = Turn();
  rotation().disableBothRotations = true;
  Drag({200, -40});
  // Set before the other flag is cleared; the second drag then meets clickedOnGUI alone, so each
  // flag is shown to block by itself.
  GlobalVariables::clickedOnGUI = true;
  rotation().disableBothRotations = false;
  Drag({200, -40});
  EXPECT_NEAR(Turn(), start, 1e-3f);
  EXPECT_NEAR(Tilt(), 6, 1e-3f);
}

TEST_F(RotationOfModelTest, APresetTurnIsSmoothAndAnEmptyTypeChangesNothing) {
  rotation().SetAngleForRotation(std::string(""));
  EXPECT_EQ(rotation().previousTypeOfDress, "");
  const float start = Turn();
  Frames(10);
  EXPECT_NEAR(Turn(), start, 1e-3f);

  rotation().SetAngleForRotation(std::string("DressLeftSleeves"));
  Frames(1);
  EXPECT_GT(Turn(), start + 1);
  EXPECT_LT(Turn(), 260.0f) << "one frame is a step, not the whole turn";
  // While a preset turn is under way previousTypeOfDress holds its part name, and arrival empties
  // it, so the name also tells whether the turn still runs.
  EXPECT_EQ(Dump()["view"]["previousTypeOfDress"], "DressLeftSleeves");
  Seconds(2);
  EXPECT_NEAR(Turn(), 270, 0.5f);
  EXPECT_EQ(rotation().previousTypeOfDress, "") << "the turn ended on arrival";
}

TEST_F(RotationOfModelTest, TheFocusTurnBringsTheCurrentAccessoryToFaceTheViewer) {
  engine::GameObject& placed = Object("3dScene/Model/RotationHolder").scene().CreateObject("Placed");
  placed.SetParent(&Object("3dScene/Model/RotationHolder"), false);
  placed.transform().SetRotation(engine::LookRotation({-0.6f, 0.3f, 0.8f}));
  auto accessory = std::make_shared<Accessories>();
  accessory->refToModel = &placed;
  GlobalVariables::currentAccessories = accessory;

  rotation().disableRotateForAcc = true;
  rotation().RotateModelToCurrentAccessories();
  EXPECT_FALSE(rotation().rotateToFocusAcc) << "waits while the editor returns the accessory";
  rotation().disableRotateForAcc = false;
  rotation().RotateModelToCurrentAccessories();
  EXPECT_TRUE(Dump()["view"]["rotateToFocusAcc"]);
  Seconds(2);
  EXPECT_FALSE(rotation().rotateToFocusAcc);
  // The side that should face the viewer is the reverse of the forward axis. Its y part is dropped
  // because only the turn about the vertical is checked; a dot product above 0.999 means within
  // about 2.6 degrees of -z.
  const engine::Vector3 normal = -placed.transform().forward();
  EXPECT_GT(glm::dot(glm::normalize(engine::Vector3(normal.x, 0, normal.z)), engine::Vector3(0, 0, -1)), 0.999f);
}

TEST_F(RotationOfModelTest, ATapOnADressPartOpensItsCatalogOnlyWhenSelectingAnotherPart) {
  struct Case {
    const char* what;
    void (*prepare)();
    bool drag;
    Calls expected;
  };
  const Case cases[] = {
      {"another part", [] {}, false, {"RefreshScroll(DressTops)"}},
      {"the part being edited", [] { GlobalVariables::typeOfDressPart = "DressTops"; }, false, {}},
      {"an accessory is current", [] { GlobalVariables::currentAccessories = std::make_shared<Accessories>(); }, false, {}},
      {"an accessory waits", [] { GlobalVariables::dress->currentAccesoriesForPlaceing = std::make_shared<Accessories>(); },
       false, {}},
      {"a drag ending on the part", [] {}, true, {}},
  };
  // The cases share globals, so the state is reset before prepare runs; otherwise the part,
  // accessory or recorded calls of one case would decide the next.
  for (const Case& c : cases) {
    GlobalVariables::typeOfDressPart = "DressBelts";
    GlobalVariables::currentAccessories.reset();
    GlobalVariables::dress->currentAccesoriesForPlaceing.reset();
    c.prepare();
    strip->calls.clear();
    const engine::Vector2 top = ScreenPointOf(GlobalVariables::dress->dressTop->refToModel->Path());
    if (c.drag) {
      Press(top + engine::Vector2(0, 40));
      MoveTo(top);
      Release();
    } else {
      TapAt(top);
    }
    EXPECT_EQ(strip->calls, c.expected) << c.what;
  }
}

TEST_F(RotationOfModelTest, ZoomingOutBringsBackTheStartTilt) {
  // One step of 60 pixels adds 7.68 degrees, giving 13.68.
  Drag({0, -60});
  ASSERT_GT(Tilt(), 10.0f);
  camera().MoveCameraIn();
  Seconds(1);
  EXPECT_GT(Tilt(), 10.0f) << "the close-up keeps the player's tilt";
  camera().MoveCameraOut();
  Seconds(2);
  EXPECT_NEAR(Tilt(), 6, 0.1f);
}

TEST_F(RotationOfModelTest, ADoubleTapOnTheEmptyBackdropResetsTheView) {
  const engine::Vector2 backdrop{100, 900};
  struct Case {
    const char* what;
    bool secondOnDress;
    engine::Vector2 secondOffset;
    float pause;
    bool resets;
  };
  const Case cases[] = {
      {"two quick taps on the backdrop", false, {0, 0}, 0.1f, true},
      {"two taps too far apart in time", false, {0, 0}, 0.6f, false},
      {"the second tap on the dress", true, {0, 0}, 0.1f, false},
      {"the second tap elsewhere on the backdrop", false, {0, -400}, 0.1f, false},
  };
  // Cases without a reset pass their tilt on, so the drags take it to 13.68, 21.36 and 29.04
  // degrees in cases two to four, still below the 40 at which a step would be refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera().MoveCameraIn();
    Drag({0, -60});
    Drag({300, 0});
    Seconds(1);
    const float tilt = Tilt();
    const float turn = Turn();
    ASSERT_GT(tilt, 10.0f);
    // Worked out after the view has settled, because the dress part's screen point moves with
    // zoom, tilt and turn.
    const engine::Vector2 second =
        c.secondOnDress ? ScreenPointOf(GlobalVariables::dress->dressTop->refToModel->Path()) : backdrop + c.secondOffset;
    TapAt(backdrop);
    Seconds(c.pause);
    TapAt(second);
    Seconds(2);
    if (c.resets) {
      EXPECT_NEAR(Tilt(), 6, 0.1f);
      EXPECT_NEAR(Turn(), 180, 0.5f);
      EXPECT_TRUE(camera().moveOut);
    } else {
      EXPECT_NEAR(Tilt(), tilt, 1e-3f);
      EXPECT_NEAR(Turn(), turn, 1e-3f);
    }
  }
}

TEST_F(RotationOfModelTest, TapsSelectNothingOutsideTheEditingScreen) {
  ShowMenu("Canvas/GameSettings");
  Frames(1);
  TapAt(ScreenPointOf(GlobalVariables::dress->dressTop->refToModel->Path()));
  EXPECT_EQ(strip->calls, Calls{});
}

}  // namespace
}  // namespace game::testing
