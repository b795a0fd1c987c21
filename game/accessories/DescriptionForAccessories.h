#pragma once
// The overlap detector on a placed accessory's "Model" child: which record it belongs to
// (`ID`, `NAME_OF_ACC`), and the trigger events that tell the accessory being edited when
// it starts and stops overlapping other placed accessories. While it overlaps, the record's
// `stopMove` is set and the accessory shows a wrong-position look: the "WrongPosition"
// material, or, when the editor animates overlaps, its "WrongPos" blink.

#include <memory>
#include <string>

#include "game/model/links/OverlapDetectorLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Collider;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class Accessories;
class AccessoriesMenager;

class DescriptionForAccessories : public engine::Component, public OverlapDetectorLink {
  ENGINE_COMPONENT(DescriptionForAccessories)

 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  /// Binds the detector to `acc`: its instance number and its scene object's name.
  void SetAccessories(const Accessories& acc) override;
  bool HasAccessoryKind() const override { return !NAME_OF_ACC.empty(); }
  /// One step of the blink: the second wrong-position look, or the accessory's own.
  void ChangeMaterialForBlink();
  /// Ends the wrong-position look: the blink stops and the captured material, if any,
  /// goes back on the accessory.
  void ShowOwnLook() override { ShowWrongPosition(false); }

  std::shared_ptr<engine::Material> wrongPositionMaterial;
  std::shared_ptr<engine::Material> wrongPositionMaterialForBlink;
  /// The accessory's own material, captured at its first overlap.
  std::shared_ptr<engine::Material> currentMaterial;
  int ID = -1;
  /// Empty until the detector is bound.
  std::string NAME_OF_ACC;
  engine::ObjectRef<AccessoriesMenager> accessoriesMenagerScript;

 private:
  /// The current record when this detector is bound to it and `other` is another
  /// accessory's detector; null otherwise. `partner` gets the other accessory's name.
  Accessories* EditedRecordTouching(engine::Collider& other, std::string& partner) const;
  /// The renderer of the "Model" of the record the dress holds under `NAME_OF_ACC`.
  engine::Renderer* OwnRenderer() const;
  bool AnimatesWrongPosition() const;
  void ShowWrongPosition(bool wrong);
};

}  // namespace game
