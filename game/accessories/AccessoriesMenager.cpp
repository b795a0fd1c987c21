/*
 * Turns the dress's waiting accessory record into a placed clone, and steps through, highlights
 * and removes the placed ones. Start fills the references that Update and the actions use, so it
 * has to run before them. The selection lives in GlobalVariables::currentAccessories, and the
 * placement steps work on it through Current() while reading their source through Waiting(). Each
 * step through the list ends in FocusCurrentAccessory and AnimateClickOnCurrentAccessories, so
 * that camera, editing context and highlight follow the selection.
 */
#include "game/accessories/AccessoriesMenager.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/accessories/AccessoryLookups.h"
#include "game/accessories/AccessoryTemplates.h"
#include "game/accessories/DescriptionForAccessories.h"
#include "game/dress/MaterialMenager.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/menus/links/StripLink.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressParts.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/view/CameraMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

using GV = GlobalVariables;
using namespace accessories;

// Ends in a slash because GetRootForAccForIntntiate appends the holder name directly.
constexpr const char* kCreatedHolder = "3dScene/Model/RotationHolder/DecorationsCreated/";
constexpr const char* kMoveControl = "Canvas/EditAccessories/Controls/MoveControls/MoveControl";
constexpr const char* kMoveControlHolder = "Canvas/EditAccessories/Controls/MoveControls/MoveControlHolder";
constexpr const char* kSelectionRing = "3dScene/Model/RotationHolder/SelectionRingHolder";

}  // namespace

void AccessoriesMenager::Awake() { PrepareAccessoryTemplates(RequireSceneObject("3dScene/Model/Decorations")); }

void AccessoriesMenager::Configure(const engine::ComponentSettings& settings) {
  // The member's present value is passed as the fallback for a setting that is not given.
  ANIMATE_WRONG_POSITION = settings.GetBool("ANIMATE_WRONG_POSITION", ANIMATE_WRONG_POSITION);
}

void AccessoriesMenager::Start() {
  selectionRingHolder = &RequireSceneObject(kSelectionRing);
  // Holder and ring are separate objects: ShowSlectionRing moves the holder, while the Animator
  // sits on the child.
  engine::GameObject* ring = selectionRingHolder->Find("SelectionRing");
  if (!ring) throw std::runtime_error("the selection ring holder has no \"SelectionRing\"");
  selectionRingAnimator = &RequireComponent<engine::Animator>(*ring);
  menuMenagerScript = &RequireController<MenuMenager>();
  cameraMenagerScript = &RequireController<CameraMenager>();
  materialMenagerScript = &RequireController<MaterialMenager>();
  rotationOfModelScript = &RequireController<RotationOfModel>();
  mainCamera = &RequireComponent<engine::Camera>(RequireSceneObject("3dScene/CameraHolder/3DCamera"));
  moveControl = &RequireComponent<engine::RectTransform>(RequireSceneObject(kMoveControl));
  moveControlHolder = &RequireComponent<engine::RectTransform>(RequireSceneObject(kMoveControlHolder));
  editAccessoriesMenu_ = &RequireComponent<Menu>(RequireSceneObject("Canvas/EditAccessories"));
  resetPosScaleRot = false;
  changeMesh_ = false;
}

// The order matters: the held operation applies its last value before the release is examined, a
// return that starts here takes its first step in the same frame, and the ring is placed last so
// that it follows the accessory's final pose.
void AccessoriesMenager::Update() {
  SelectByTap();
  PlaceWaitingAccessory();
  RunHeldOperation();
  if (GV::currentAccessories) cameraMenagerScript->zoomIn = true;
  // A release while stopMove is set starts the return. The flag stays up over the following frames
  // until ReturnAfterOverlap reports that it is done.
  if (Input::GetMouseButtonUp(0) && GV::currentAccessories && GV::currentAccessories->stopMove) resetPosScaleRot = true;
  ReturnAfterOverlap();
  ShowSlectionRing();
}

// Can be called before Start or with nothing selected: a missing selection is dumped as null, and
// a missing ring animator counts as closed.
void AccessoriesMenager::DumpState(nlohmann::json& dump) const {
  dump["accessoryEditor"] = {
      {"typeOfOperation", typeOfOperation},
      {"currentTypeOfOperation", currentTypeOfOperation},
      {"resetPosScaleRot", resetPosScaleRot},
      {"focusAccessory", focusAccessory},
      {"changeMesh", changeMesh_},
      {"selectedAccessories", selectedAccessories && selectedAccessories->refToModel
                                  ? nlohmann::json(selectedAccessories->refToModel->name())
                                  : nlohmann::json(nullptr)},
      {"selectionRingOpen", selectionRingAnimator && selectionRingAnimator->GetBool("IsOpen")}};
}

// Creates the record and the clone first, makes the result current, and then dresses it up step by
// step. The capacity check comes before anything is created, so a refusal leaves the dress and the
// selection as they were.
bool AccessoriesMenager::InstantiateCurrentAccessoriesForPlaceing(bool fromSave, bool copy) {
  Dress& dress = CurrentDress();
  if (!dress.CanPlaceAnotherAccessory()) {
    if (!fromSave) menuMenagerScript->ShowMessageOnPopup(messages::kNoMoreDecorations);
    return false;
  }
  const Accessories& waiting = Waiting();
  // Asked before the new accessory is added, so an empty dictionary means it will be the only one
  // and there is nothing to step to.
  menuMenagerScript->HideNextPreviousAcc(dress.dicOfAccessories.empty());

  auto acc = std::make_shared<Accessories>();
  // Works on a separate record because InstantiateModel redirects refToModel to the clone. The
  // waiting record keeps pointing at its source object, which CopyRibbonMaterialFromWaiting still
  // reads further down.
  acc->SetValues(waiting);
  acc->placedOnDressPart = GV::typeOfDressPart;
  const bool isRhinestone = acc->isRhinestone();
  const std::shared_ptr<engine::Material> mat = GetMatForAccForIntntiate(isRhinestone);
  const engine::GameObject& clone = InstantiateModel(*acc, GetRootForAccForIntntiate(isRhinestone));
  mat->SetName(clone.name());

  // Has to be set before the calls below, since they find their target through Current().
  GV::currentAccessories = std::make_shared<Accessories>();
  GV::currentAccessories->SetValues(*acc);
  SetScaleAndRotZToCurrentAcc();
  SetMatAndModelToCurrentAcc(mat);
  AddDrescriptrionForCurrentAcc();
  AddCurrentAccToList();
  // A copied ribbon goes its own way; a copied rhinestone and any new accessory are told apart
  // inside SetMaterialForInstantiatedAcc.
  if (copy && !isRhinestone) {
    CopyRibbonMaterialFromWaiting();
  } else {
    SetMaterialForInstantiatedAcc(copy, isRhinestone);
  }
  ShowMenuWhenIsInstantiated(fromSave, isRhinestone);
  return true;
}

// Each accessory gets its own Material, so recolouring one leaves the others alone. The rhinestone
// starts as a full copy of the shared material, the ribbon only takes over the shader name and
// gets its look later.
std::shared_ptr<engine::Material> AccessoriesMenager::GetMatForAccForIntntiate(bool isRhinestone) const {
  if (isRhinestone) return std::make_shared<engine::Material>(*SharedMaterial("RhinestoneShader"));
  return std::make_shared<engine::Material>(SharedMaterial("StandardSpecularSetup")->shaderName());
}

engine::GameObject& AccessoriesMenager::GetRootForAccForIntntiate(bool isRhinestone) const {
  const std::string_view holder = isRhinestone ? parttype::kRhinestones : parttype::kRibbons;
  return RequireSceneObject(std::string(kCreatedHolder) + std::string(holder));
}

engine::GameObject& AccessoriesMenager::InstantiateModel(Accessories& acc, engine::GameObject& root) {
  if (!acc.refToModel) throw std::runtime_error("accessory '" + acc.name + "' has no scene object to clone");
  const std::string& source = acc.refToModel->name();
  // The base name ends at the first underscore, and a name without one is used whole. With source
  // "Bow_3" and a free number of 5, the clone becomes "Bow_5". The number is fetched before
  // Instantiate, so the clone itself is not among the children searched.
  const std::string cloneName = source.substr(0, source.find('_')) + "_" + std::to_string(FindMaxId(source, root));
  engine::GameObject& clone = root.scene().Instantiate(*acc.refToModel, &root, true);
  clone.SetName(cloneName);
  acc.refToModel = &clone;
  return clone;
}

int AccessoriesMenager::FindMaxId(const std::string& name, const engine::GameObject& parent) {
  return Accessories::FindMaxId(name, parent);
}

void AccessoriesMenager::SetScaleAndRotZToCurrentAcc() {
  const Accessories& waiting = Waiting();
  engine::Transform& model = ModelOf(Current()).transform();
  // Only the spin about z is carried over; x and y are set to zero on the "Model" object.
  model.SetLocalEulerAngles({0, 0, waiting.rotationZ()});
  model.SetLocalScale(engine::Vector3(waiting.scale()));
}

// Hands the same material object to the renderer, the record and its pattern, so that a change
// made through one is meant to show in all. The pattern, refToDressMat, must not be null here.
void AccessoriesMenager::SetMatAndModelToCurrentAcc(const std::shared_ptr<engine::Material>& mat) {
  Accessories& current = Current();
  const Accessories& waiting = Waiting();
  RendererOf(current).SetSharedMaterial(mat);
  current.refToMaterial = mat;
  current.refToDressMat->material = mat;
  current.refToDressMat->ambientOcclusionMap = waiting.ambientOcclusionMap;
  current.refToDressMat->normalMap = waiting.normalMap;
}

void AccessoriesMenager::AddDrescriptrionForCurrentAcc() {
  Accessories& current = Current();
  engine::GameObject& model = ModelOf(current);
  auto* description = model.GetComponent<DescriptionForAccessories>();
  if (!description) description = model.AddComponent<DescriptionForAccessories>();
  // A clone of a placed accessory copies its detector; the look it captured is the source's.
  description->currentMaterial.reset();
  // Needed for a reused detector as well, because it has to describe the new record and not the
  // one it was cloned with.
  description->SetAccessories(current);
}

// Puts the same shared record into all three containers, so an edit through currentAccessories is
// seen by each. The clone must already have its final name, as that is the dictionary key. A
// repeated name would replace the dictionary entry while the lists still grow, and NextAccessories
// and PreviousAccessories count on the list and the dictionary having equal sizes.
void AccessoriesMenager::AddCurrentAccToList() {
  Dress& dress = CurrentDress();
  const std::shared_ptr<Accessories>& current = GV::currentAccessories;
  DressParts* part = dress.GetPartOfDress(current->placedOnDressPart);
  if (!part) throw std::runtime_error("no dress part \"" + current->placedOnDressPart + "\" to put an accessory on");
  // The part's list is optional and comes into being with its first accessory.
  if (!part->listOfAccessories) part->listOfAccessories.emplace();
  part->listOfAccessories->push_back(current);
  dress.lisOfAccessories.push_back(current);
  dress.dicOfAccessories[current->refToModel->name()] = current;
}

void AccessoriesMenager::SetMaterialForInstantiatedAcc(bool copy, bool isRhinestone) {
  Accessories& current = Current();
  if (copy && isRhinestone) {
    const Accessories& waiting = Waiting();
    if (!waiting.refToMaterial) throw std::runtime_error("copied accessory '" + waiting.name + "' has no material");
    // Copies values into the clone's own material instead of sharing the source's, so the two can
    // be coloured separately afterwards.
    RendererOf(current).sharedMaterial()->CopyPropertiesFrom(*waiting.refToMaterial);
    return;
  }
  current.SetMaterial();
}

// The target was built from a shader name alone, so the source's look is carried over property by
// property. A property not named here keeps the new material's value. The source is read from the
// waiting object's renderer, which gives the material it is showing at that moment.
void AccessoriesMenager::CopyRibbonMaterialFromWaiting() {
  engine::Material& target = *Current().refToMaterial;
  const std::shared_ptr<engine::Material> source = RendererOf(Waiting()).sharedMaterial();
  if (!source) throw std::runtime_error("copied ribbon has no material");
  target.EnableKeyword("_NORMALMAP");
  for (const char* color : {"_Color", "_SpecColor"}) target.SetColor(color, source->GetColor(color));
  target.SetFloat("_Glossiness", source->GetFloat("_Glossiness"));
  for (const char* texture : {"_MainTex", "_BumpMap", "_OcclusionMap"}) {
    target.SetTexture(texture, source->GetTexture(texture));
  }
}

void AccessoriesMenager::ShowMenuWhenIsInstantiated(bool fromSave, bool isRhinestone) {
  if (!fromSave) {
    selectDressPartCardsManagerScript().OpenScroll(false);
    menuMenagerScript->ShowMenu(editAccessoriesMenu_);
    menuMenagerScript->HideAddAccessoriesEditMaterial(true);
  }
  // Runs for restored accessories too, so the buttons match the kind placed last even though no
  // menu is opened.
  ShowColorOrMaterialButton(isRhinestone);
}

void AccessoriesMenager::HideMaterialButton() {
  if (GV::currentAccessories) ShowColorOrMaterialButton(GV::currentAccessories->isRhinestone());
}

void AccessoriesMenager::ShowColorOrMaterialButton(bool isRhinestone) {
  // A rhinestone has a colour only, a ribbon a whole pattern.
  menuMenagerScript->HideChangeColorofAccButton(!isRhinestone);
  menuMenagerScript->HideMaterialButtonAccEdit(isRhinestone);
}

void AccessoriesMenager::AnimateClickOnCurrentAccessories() {
  if (!GV::currentAccessories) return;
  Accessories& current = *GV::currentAccessories;
  materialMenagerScript->ClickedOfMaterial(RendererOf(current).sharedMaterial(), current.isRhinestone(), "");
  // With stopMove set the material is still highlighted, but the clip is not played.
  if (current.stopMove) return;
  if (auto* animation = current.refToModel->GetComponent<engine::Animation>()) animation->Play("SelectAccessories");
}

// Selects a neighbour first, then takes the record out of each container and destroys the scene
// object last, because its name is the key for the list and the dictionary. The local shared
// pointer keeps the record alive while the containers let go of it. Does nothing while a material
// animation runs.
void AccessoriesMenager::RemoveCurrentAccessories() {
  const std::shared_ptr<Accessories> removed = GV::currentAccessories;
  if (!removed || materialMenagerScript->animateMaterial) return;
  if (!removed->isRhinestone()) removed->ReleaseGeneratedTextures();
  // Must run while the removed accessory is still listed, as its index determines the neighbour.
  // With A, B, C and A current, the selection wraps to C.
  PreviousAccessories();
  // When it was the only accessory, the step back selects it again, so the selection is emptied
  // here.
  if (GV::currentAccessories == removed) GV::currentAccessories.reset();

  Dress& dress = CurrentDress();
  engine::GameObject* object = removed->refToModel;
  if (DressParts* part = dress.GetPartOfDress(removed->placedOnDressPart); part && part->listOfAccessories) {
    // Compares scene objects, not record pointers, so an entry matches whichever record instance
    // holds the clone.
    std::erase_if(*part->listOfAccessories, [&](const auto& acc) { return acc->refToModel == object; });
  }
  const int index = dress.ReturnIndexForAccessories(object->name());
  // A negative index means the name is not in the list.
  if (index >= 0) dress.lisOfAccessories.erase(dress.lisOfAccessories.begin() + index);
  dress.RemoveFromList(object->name());
  object->scene().Destroy(*object);

  // Nothing is left to edit, so the editing context is cleared and the menu is left.
  if (!GV::currentAccessories) {
    GV::typeOfAccessories.clear();
    menuMenagerScript->BackToLastMenu();
  }
  menuMenagerScript->HideNextPreviousAcc(dress.dicOfAccessories.size() < 2);
}

void AccessoriesMenager::NextAccessories() {
  if (materialMenagerScript->animateMaterial) return;
  const Dress& dress = CurrentDress();
  if (!dress.dicOfAccessories.empty()) {
    // With three accessories, index 2 gives 3, which equals the size and wraps to 0; index 1 gives
    // 2. With nothing current, CurrentIndex returns 0 and the step lands on the second accessory,
    // or on the first if there is just one.
    const std::size_t next = std::size_t(CurrentIndex() + 1);
    GV::currentAccessories = dress.lisOfAccessories.at(next == dress.dicOfAccessories.size() ? 0 : next);
    FocusCurrentAccessory();
  }
  AnimateClickOnCurrentAccessories();
}

void AccessoriesMenager::PreviousAccessories() {
  if (materialMenagerScript->animateMaterial) return;
  const Dress& dress = CurrentDress();
  if (dress.lisOfAccessories.size() >= 2) {
    const int index = CurrentIndex();
    // Index 0 is replaced by the size before 1 is subtracted, which keeps the unsigned value from
    // running below zero. With three accessories, index 0 leads to entry 2 and index 2 to entry 1.
    const std::size_t from = index == 0 ? dress.dicOfAccessories.size() : std::size_t(index);
    GV::currentAccessories = dress.lisOfAccessories.at(from - 1);
  } else if (dress.lisOfAccessories.size() == 1) {
    // The single accessory is chosen even if it is already current; RemoveCurrentAccessories
    // relies on this to notice that it removed the last one.
    GV::currentAccessories = dress.lisOfAccessories.front();
  } else {
    GV::currentAccessories.reset();
  }
  if (GV::currentAccessories) FocusCurrentAccessory();
  AnimateClickOnCurrentAccessories();
}

int AccessoriesMenager::CurrentIndex() const {
  const auto& current = GV::currentAccessories;
  if (!current || !current->refToModel) return 0;
  // An accessory that is not in the list gives a negative index, which is raised to 0 so that
  // callers can use it directly.
  return std::max(0, CurrentDress().ReturnIndexForAccessories(current->refToModel->name()));
}

void AccessoriesMenager::FocusCurrentAccessory() {
  const Accessories& current = Current();
  rotationOfModelScript->RotateModelToCurrentAccessories();
  GV::typeOfAccessories = TypeOfAccessories(current);
  // Also decides where the next accessory goes, since InstantiateCurrentAccessoriesForPlaceing
  // reads the part from here. It is set before the camera call that uses it.
  GV::typeOfDressPart = current.placedOnDressPart;
  cameraMenagerScript->SetEndPosition(GV::typeOfDressPart);
}

StripLink& AccessoriesMenager::selectDressPartCardsManagerScript() const {
  return RequireComponent<StripLink>(RequireSceneObject("3DScroll/ScrollHolder"));
}

void AccessoriesMenager::ChangeMesh(bool change) {
  changeMesh_ = change;
  // Entering shares the current record itself, not a copy, through the waiting place. Leaving
  // empties that place, and so does entering with nothing current.
  CurrentDress().currentAccesoriesForPlaceing = change ? GV::currentAccessories : nullptr;
}

// Leaves changeMesh_ as it is; only the waiting place is emptied.
void AccessoriesMenager::ClearAccForInstantiate() { CurrentDress().currentAccesoriesForPlaceing = nullptr; }

}  // namespace game
