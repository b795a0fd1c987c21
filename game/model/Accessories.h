#pragma once
// A ribbon or rhinestone: either a catalog entry (pointing at its template object, only
// ever copied) or an accessory placed on the dress (pointing at its own clone). A placed
// record remembers recent positions, turns and scales so that a move ending on another
// accessory can be undone by an animated return, and keeps the dress-wide dictionary
// pointing at the record that last changed its scene object.
//
// The scene object carries the position and orientation on the surface; its child
// "Model" carries the in-plane turn (local z), the uniform scale, mesh, collider and renderer.

#include <memory>
#include <string>
#include <vector>

#include "game/model/DressParts.h"
#include "platform/math/Math.h"

namespace game {

class Pattern;

class Accessories : public DressParts, public std::enable_shared_from_this<Accessories> {
 public:
  /// A record for a placed accessory or an advertising placeholder.
  Accessories();
  /// A catalog entry: no history lists, no accessory list, `maxUndo` 0.
  Accessories(int id, std::string name, engine::GameObject* obj, engine::GameObject* refToThumbModel,
              std::shared_ptr<engine::Material> mat);

  const engine::Vector3& position() const { return positionValue; }
  void SetPosition(const engine::Vector3& value);
  float rotationZ() const { return rotationZValue; }
  void SetRotationZ(float value);
  float scale() const { return scaleValue; }
  void SetScale(float value);
  const engine::Quaternion& rotationForLerping() const { return rotationForLerpingValue; }
  void SetRotationForLerping(const engine::Quaternion& value);
  bool isRhinestone() const { return isRhinestoneValue; }
  /// Also marks the record as not a dress part.
  void SetIsRhinestone(bool value);

  /// Copies another record into this one (storage fields directly, no description update).
  void SetValues(const Accessories& acc);
  void SetValuesForInstantiate(const Accessories& acc);
  void SetDressMaterial(const Pattern& dm);
  /// Re-applies the record's own surface.
  void SetMaterial();
  /// Takes the mesh of another accessory object's "Model" child, for renderer and collider.
  void SetModel(engine::GameObject& model);
  /// Re-binds the dress-wide dictionary entry of the scene object to this record.
  void UpdateDescription();
  /// Lets go of a removed ribbon's textures (maps and generated pattern) so they can be unloaded.
  void ReleaseGeneratedTextures();

  // History recording, newest first.
  void SetLastPosition();
  void SetLastGlobalRotation();
  void SetLastRotation();
  void SetLastScale();

  // One frame each of the animated return after an overlapping move; true when finished.
  bool ReturnToModelLastPosition();
  bool ReturnToModelLastGlobalRot();
  bool ReturnToModelLastScale();
  bool ReturnToModelLastRot();
  void ReturnToModelLastPositionScaleRot();

  /// Entry i takes entry i − shifts, from the end down to `shifts`; the length stays.
  template <class T>
  static void ShiftRight(std::vector<T>& lst, int shifts) {
    for (int i = int(lst.size()) - 1; i >= shifts; --i) lst[std::size_t(i)] = lst[std::size_t(i - shifts)];
  }
  /// The next free instance number among `parent`'s children named like `name` ("Bow_3").
  static int FindMaxId(const std::string& name, const engine::GameObject& parent);

  bool stopMove = false;
  int maxUndo = 0;
  std::vector<engine::Vector3> historyOfPosition;
  int numOfUndosForPosition = 0;
  std::vector<float> historyOfRotationZ;
  std::vector<float> historyOfScale;
  std::vector<engine::Quaternion> historyOfRotationForLerping;
  std::vector<std::string> collidedWith;
  std::string placedOnDressPart;
  int instantiateId = 0;
  bool animateRotScalePos = false;
  engine::Vector3 localEulerAngles{0, 0, 0};
  engine::Vector3 positionValue{0, 0, 0};
  float rotationZValue = 0;
  float scaleValue = 0;
  engine::Quaternion rotationForLerpingValue{0, 0, 0, 0};
  bool isRhinestoneValue = false;

 private:
  template <class T>
  bool Record(std::vector<T>& history, const T& value);
  engine::GameObject& ModelChild() const;
  static float ReturnFactor();
};

}  // namespace game
