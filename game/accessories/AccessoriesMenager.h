#pragma once
// The accessory editor on "ScriptsHolder": turns the waiting accessory of the dress into
// a placed one (a clone under "3dScene"/"Model"/"RotationHolder"/"DecorationsCreated"/
// "Ribbons" or "Rhinestones", named base + "_" + instance number), removes the current
// accessory, steps through the placed ones and switches the strip into shape replacement.
//
// A placed accessory is kept in four places that every operation here keeps consistent:
// the dress's `lisOfAccessories` (placement order) and `dicOfAccessories` (by clone
// name), the `listOfAccessories` of the dress part it sits on and, while it is edited,
// the registry's `currentAccessories`.

#include <memory>
#include <string>

#include "game/browser/links/StripAccessoryLink.h"
#include "game/menus/links/AccessoryEditorLink.h"
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class Accessories;
class CameraMenager;
class MaterialMenager;
class Menu;
class MenuMenager;
class RotationOfModel;
class StripLink;

class AccessoriesMenager : public engine::Component, public StripAccessoryLink, public AccessoryEditorLink {
  ENGINE_COMPONENT(AccessoriesMenager)

 public:
  /// Prepares the accessory templates for cloning.
  void Awake() override;
  void Start() override;

  /// Places the dress's waiting accessory on the part named by `typeOfDressPart` and makes
  /// it current. `fromSave` leaves the menus alone; `copy` takes the waiting record's
  /// material (the source accessory's look) instead of drawing its pattern. The caller
  /// puts the clone on the surface.
  void InstantiateCurrentAccessoriesForPlaceing(bool fromSave, bool copy);
  /// Takes the current accessory off the dress and selects the one before it.
  void RemoveCurrentAccessories();
  /// Selects the next placed accessory, wrapping to the first.
  void NextAccessories();
  /// Selects the previous placed accessory, wrapping to the last.
  void PreviousAccessories();
  /// Enters (the current accessory waits to take a new shape) or leaves shape replacement.
  void ChangeMesh(bool change);
  /// Drops the waiting accessory.
  void ClearAccForInstantiate();
  /// Offers the colour button for a current rhinestone, the material button for a ribbon.
  void HideMaterialButton();
  /// Highlights the current accessory's material and plays its "SelectAccessories" clip.
  void AnimateClickOnCurrentAccessories();
  /// The next free instance number among `parent`'s children named like `name`.
  static int FindMaxId(const std::string& name, const engine::GameObject& parent);

  // Steps of InstantiateCurrentAccessoriesForPlaceing.
  /// A copy of "RhinestoneShader", or a new material on the shader of "StandardSpecularSetup".
  std::shared_ptr<engine::Material> GetMatForAccForIntntiate(bool isRhinestone) const;
  /// The holder "Rhinestones" or "Ribbons" of the placed accessories.
  engine::GameObject& GetRootForAccForIntntiate(bool isRhinestone) const;
  /// Clones `acc`'s scene object under `root` (world pose kept), names it and points `acc` at it.
  engine::GameObject& InstantiateModel(Accessories& acc, engine::GameObject& root);
  /// The current accessory's "Model" takes the waiting record's spin and size.
  void SetScaleAndRotZToCurrentAcc();
  /// `mat` goes on the current accessory; its pattern takes the waiting record's maps.
  void SetMatAndModelToCurrentAcc(const std::shared_ptr<engine::Material>& mat);
  /// Binds the overlap detector of the current accessory's "Model" to its record.
  void AddDrescriptrionForCurrentAcc();
  /// Adds the current accessory to its dress part's list and to the dress's list and dictionary.
  void AddCurrentAccToList();
  /// A copied rhinestone takes the source's material; otherwise the record's pattern is applied.
  void SetMaterialForInstantiatedAcc(bool copy, bool isRhinestone);
  /// Opens "EditAccessories" unless `fromSave`, and offers the colour or material button.
  void ShowMenuWhenIsInstantiated(bool fromSave, bool isRhinestone);

  bool changeMesh() const override { return changeMesh_; }
  void SetChangeMesh(bool changeMesh) override { changeMesh_ = changeMesh; }

  CameraMenager* cameraMenagerScript = nullptr;
  MenuMenager* menuMenagerScript = nullptr;
  MaterialMenager* materialMenagerScript = nullptr;
  RotationOfModel* rotationOfModelScript = nullptr;

 private:
  /// A copied ribbon takes the source's colours, shine and textures (the same texture objects).
  void CopyRibbonMaterialFromWaiting();
  /// The colour button for a rhinestone, the material button for a ribbon.
  void ShowColorOrMaterialButton(bool isRhinestone);
  /// What every selection change ends with: turn, editing context, camera, highlight.
  void FocusCurrentAccessory();
  /// The current accessory's index in the dress's list; 0 when none is current.
  int CurrentIndex() const;
  /// The catalog strip on "3DScroll"/"ScrollHolder", looked up when used: it may be replaced.
  StripLink& selectDressPartCardsManagerScript() const;

  bool changeMesh_ = false;
  Menu* editAccessoriesMenu_ = nullptr;
};

}  // namespace game
