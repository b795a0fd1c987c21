#pragma once
// The names under the copy menu's 3D buttons: each child of this interface object is
// named after a part type and follows the copy button of that part on the screen, its
// top just below the button's disc; a label shows exactly while its button does.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CopyTargetLabels : public engine::Component {
  ENGINE_COMPONENT(CopyTargetLabels)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;
  void LateUpdate() override;

 private:
  /// Puts one label under its button, or hides it with the button.
  void Follow(engine::GameObject& label) const;

  /// The scene path of the object holding the buttons, and of the camera that shows them.
  std::string buttonsPath_;
  std::string cameraPath_;
  /// How far below a button's centre, in world units along the camera's up, a label starts.
  float drop_ = 0.05f;
  engine::ObjectRef<engine::GameObject> buttons_;
  engine::ObjectRef<engine::Camera> camera_;
};

}  // namespace game
