/*
 * Runs the camera controller in the view scene and checks where it flies, what it aims at, how
 * wide it looks and what it leaves in the globals and menu switches. The camera nears its target
 * over several frames, so tests let time pass before they measure. The aim follows
 * GlobalVariables::typeOfDressPart, and the field of view also depends on whether an accessory is
 * being edited. Moving out ends the editing context as well as the close view.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/model/Accessories.h"
#include "game/model/GlobalVariables.h"
#include "game/view/CameraMenager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/game/view/ViewSceneFixture.h"

namespace game::testing {
namespace {

class CameraMenagerTest : public ViewSceneFixture {
 protected:
  engine::Vector3 CameraPosition() { return camera().mainCamera->transform().localPosition(); }
  // How straight the camera looks at a world point: 1 when dead ahead.
  float AimAt(const std::string& path) {
    const engine::Transform& eye = camera().mainCamera->transform();
    // The dot product of two unit vectors is the cosine of the angle between them, so the 0.9999
    // used below allows about 0.8 degrees of error.
    return glm::dot(eye.forward(), glm::normalize(Object(path).transform().position() - eye.position()));
  }
};

TEST_F(CameraMenagerTest, TheStartViewFramesTheWholeDressAimedAtTheBelt) {
  EXPECT_LT(glm::distance(CameraPosition(), engine::Vector3(0, 0, -1)), 0.011f);
  EXPECT_GT(AimAt("3dScene/LookAtHolder/LookAtBelt"), 0.9999f);
  EXPECT_FLOAT_EQ(camera().mainCamera->fieldOfView(), 65);
  // The start view counts as moved out, although no move has been asked for yet.
  const nlohmann::json view = Dump()["view"];
  EXPECT_EQ(view["moveOut"], true);
  EXPECT_EQ(view["moveIn"], false);
}

TEST_F(CameraMenagerTest, KeysOutsideTheViewTableLeaveTheTarget) {
  for (const char* key : {"", "Ribbons", "dresstops"}) {
    // The target was set to a known view just before, so it must still be there after the unknown
    // key. The key "dresstops" shows that the lookup is case-sensitive.
    camera().SetEndPosition("DressTops");
    camera().SetEndPosition(key);
    EXPECT_EQ(camera().endPosition, engine::Vector3(0, 0.07f, -0.6f)) << '"' << key << '"';
  }
}

TEST_F(CameraMenagerTest, EditingAnAccessoryNarrowsTheViewExceptOnTheBelt) {
  // The accessory editor keeps `zoomIn` set while an accessory is current.
  struct Case {
    const char* part;
    bool accessoryCurrent;
    float fieldOfView;
  };
  // The rows run on the same camera one after another, so the last one also checks that the view
  // widens again from 42 to 65.
  const Case cases[] = {{"DressBelts", true, 65}, {"DressTops", true, 42}, {"DressTops", false, 65}};
  for (const Case& c : cases) {
    GlobalVariables::currentAccessories = c.accessoryCurrent ? std::make_shared<Accessories>() : nullptr;
    GlobalVariables::typeOfDressPart = c.part;
    camera().zoomIn = c.accessoryCurrent;
    Seconds(1);
    // Compared almost exactly: after a second the field of view has to have arrived, not just come
    // near.
    EXPECT_FLOAT_EQ(camera().mainCamera->fieldOfView(), c.fieldOfView) << c.part << " accessory " << c.accessoryCurrent;
    EXPECT_EQ(Dump()["view"]["fieldOfView"], c.fieldOfView);
  }
}

TEST_F(CameraMenagerTest, APartTypeWithoutAnAimPointLeavesTheAim) {
  GlobalVariables::typeOfDressPart = "Ribbons";
  const engine::Quaternion before = camera().mainCamera->transform().rotation();
  const engine::Vector3 aim = camera().currentLookAt;
  Seconds(0.5f);
  EXPECT_EQ(camera().currentLookAt, aim);
  EXPECT_TRUE(engine::Equal(camera().mainCamera->transform().rotation(), before));
}

TEST_F(CameraMenagerTest, MovingInFliesToThePartAndMovingOutClearsTheEditingContext) {
  // Set before moving in, because the part type decides which view the camera flies to and which
  // point it aims at.
  GlobalVariables::typeOfDressPart = "DressTops";
  camera().MoveCameraIn();
  Frames(1);
  nlohmann::json dump = Dump();
  EXPECT_EQ(dump["view"]["moveIn"], true);
  EXPECT_EQ(dump["view"]["moveOut"], false);
  EXPECT_EQ(dump["menuSwitches"]["shareDesignBtn"], false);
  EXPECT_EQ(dump["menuSwitches"]["arrowsToRotate"], false);
  EXPECT_TRUE(Object("Canvas/SelectModels/ZoomPanel/ZoomOut").activeSelf());
  EXPECT_FALSE(Object("Canvas/SelectModels/ZoomPanel/ZoomIn").activeSelf());
  // The start lies about 0.41 from the target, so being more than 0.1 away after one frame rules
  // out a jump.
  EXPECT_GT(glm::distance(CameraPosition(), engine::Vector3(0, 0.07f, -0.6f)), 0.1f) << "a flight, not a jump";
  Seconds(1.5f);
  EXPECT_LT(glm::distance(CameraPosition(), engine::Vector3(0, 0.07f, -0.6f)), 0.011f);
  EXPECT_GT(AimAt("3dScene/LookAtHolder/LookAtTop"), 0.9999f);

  // The editing globals get values first, so that the checks after moving out show them being
  // cleared.
  GlobalVariables::currentAccessories = std::make_shared<Accessories>();
  GlobalVariables::typeOfAccessories = "Ribbons";
  GlobalVariables::partToRefresh = "DressTops";
  camera().zoomIn = true;
  camera().MoveCameraOut();
  // The globals are checked before another frame runs, so MoveCameraOut has to clear them itself.
  // The part type goes back to the belt, which the whole-dress view aims at.
  EXPECT_EQ(GlobalVariables::typeOfDressPart, "DressBelts");
  EXPECT_EQ(GlobalVariables::typeOfAccessories, "");
  EXPECT_EQ(GlobalVariables::partToRefresh, "");
  EXPECT_EQ(GlobalVariables::currentAccessories, nullptr);
  // The strip records the calls it receives. Comparing the complete list also shows that moving in
  // did not touch it.
  EXPECT_EQ(strip->calls, std::vector<std::string>{"OpenScroll(false)"});
  Frames(1);
  dump = Dump();
  EXPECT_EQ(dump["view"]["moveOut"], true);
  EXPECT_EQ(dump["view"]["zoomIn"], false);
  EXPECT_EQ(dump["menuSwitches"]["shareDesignBtn"], true);
  EXPECT_EQ(dump["menuSwitches"]["arrowsToRotate"], true);
  EXPECT_TRUE(Object("Canvas/SelectModels/ZoomPanel/ZoomIn").activeSelf());
  Seconds(1.5f);
  EXPECT_LT(glm::distance(CameraPosition(), engine::Vector3(0, 0, -1)), 0.011f);
  EXPECT_GT(AimAt("3dScene/LookAtHolder/LookAtBelt"), 0.9999f);
}

}  // namespace
}  // namespace game::testing
