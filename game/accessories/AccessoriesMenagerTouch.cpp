// The accessory editor's touches on the dress: selecting a placed accessory by a tap,
// placing the waiting one, the free-space test, moving over the surface and the copy.

#include <array>

#include "game/accessories/AccessoriesMenager.h"
#include "game/accessories/AccessoryLookups.h"
#include "game/accessories/DescriptionForAccessories.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/links/StripLink.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressParts.h"
#include "game/model/GlobalVariables.h"
#include "game/model/SceneLayers.h"
#include "game/view/CameraMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

using GV = GlobalVariables;
using namespace accessories;

/// The free-space test samples the new accessory's footprint this far out, per half size.
constexpr float kFootprint = 0.55f;
/// A copy goes this many of the source's sizes away from its centre.
constexpr float kCopyDistance = 1.4f;

// A null menu compares as no match, so callers can pass CurrentMenu before a menu is shown.
bool MenuIs(const Menu* menu, std::string_view name) { return menu && menu->gameObject().name() == name; }

}  // namespace

// A tap is recognised over two calls: the press stores a candidate through FindAccessories, and
// the release opens it only if the pointer has not moved. An accessory waiting for placing blocks
// selection, which leaves that press to PlaceWaitingAccessory.
void AccessoriesMenager::SelectByTap() {
  if (GV::clickedOnGUI || !MenuIs(menuMenagerScript->CurrentMenu, "SelectModels")) return;
  if (CurrentDress().currentAccesoriesForPlaceing) return;
  FindAccessories();
  // The comparison is exact: a press at (100, 200) released at (100, 201) counts as a drag, and
  // the candidate is not opened.
  if (Input::GetMouseButtonUp(0) && Input::mousePosition == lastMousePostion) LookAtSelectedAccessories();
}

void AccessoriesMenager::FindAccessories() {
  if (!Input::GetMouseButtonDown(0)) return;
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Vector2(Input::mousePosition));
  if (!engine().physics().Raycast(ray, engine::PhysicsWorld::kUnlimited, layers::kAccessoriesMask, &hit)) {
    // A touch beside every accessory forgets one an earlier drag started on.
    selectedAccessories.reset();
    return;
  }
  // Cleared before the lookup, so a collider without a detector, or one whose name the dress does
  // not hold, leaves nothing selected instead of the previous candidate.
  selectedAccessories.reset();
  if (const auto* description = hit.gameObject->GetComponent<DescriptionForAccessories>()) {
    const Dress& dress = CurrentDress();
    const int index = dress.ReturnIndexForAccessories(description->NAME_OF_ACC);
    if (index >= 0) selectedAccessories = dress.lisOfAccessories[std::size_t(index)];
  }
  // Stored on the press so that SelectByTap can compare the release with it. MoveAccessories
  // compares with it too, so a drag starting here does nothing until the pointer leaves this
  // point.
  lastMousePostion = Input::mousePosition;
}

// Turns the candidate into the current accessory and switches the editor to it. The global record
// is set first because the click animation and the rotation at the end work on the current
// accessory, and the dress part is set before the camera is given it as its target.
void AccessoriesMenager::LookAtSelectedAccessories() {
  if (!selectedAccessories) return;
  GV::currentAccessories = selectedAccessories;
  selectDressPartCardsManagerScript().OpenScroll(false);
  menuMenagerScript->ShowMenu(editAccessoriesMenu_);
  menuMenagerScript->HideAddAccessoriesEditMaterial(true);
  HideMaterialButton();
  GV::typeOfAccessories = TypeOfAccessories(*selectedAccessories);
  GV::typeOfDressPart = selectedAccessories->placedOnDressPart;
  cameraMenagerScript->SetEndPosition(GV::typeOfDressPart);
  cameraMenagerScript->zoomIn = true;
  AnimateClickOnCurrentAccessories();
  // The record stays reachable through GV::currentAccessories; dropping the candidate means a
  // later release cannot open it a second time.
  selectedAccessories.reset();
  rotationOfModelScript->RotateModelToCurrentAccessories();
}

void AccessoriesMenager::PlaceWaitingAccessory() {
  if (GV::clickedOnGUI || GV::typeOfAccessories.empty() || changeMesh_ || !Input::GetMouseButtonDown(0)) return;
  // This test also protects HitAccessories, which reads Waiting() and would throw if nothing
  // waited.
  if (!CurrentDress().currentAccesoriesForPlaceing) return;
  const engine::Vector3 pointer = Input::mousePosition;
  // An occupied spot ends the attempt and the accessory keeps waiting. A false result does not
  // mean the pointer is on the dress, so the surface is tested separately below.
  if (HitAccessories(pointer)) return;
  if (!RaycastDressParts(pointer)) {
    engine::LogInfo("MENA MESTAAAAA");
    return;
  }
  // The order matters: the second call creates the accessory and empties the waiting slot, so it
  // may run only once the hit is known to lie on the part being edited. A tap on another part
  // leaves the accessory waiting.
  if (!OnCurrentDressPart(hit) || !ClickedOnDressPartToPlaceAccessoris(hit)) return;
  // Attached directly: the pointer may rest where the last touch was, which a move skips.
  AttachAtScreenPoint(pointer);
  rotationOfModelScript->RotateModelToCurrentAccessories();
}

// The result goes into the shared member `hit`, which each further call may overwrite, so callers
// read it straight after the call they depend on.
bool AccessoriesMenager::RaycastDressParts(const engine::Vector3& screenPoint) {
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Vector2(screenPoint));
  return engine().physics().Raycast(ray, engine::PhysicsWorld::kUnlimited, layers::kDressPartsMask, &hit);
}

// Tests for free space by drawing nine lines from the camera to the touched point and to eight
// points around it. One line crossing an accessory is enough to report the spot as taken. A point
// off the current dress part gives false, so callers must check the surface themselves.
bool AccessoriesMenager::HitAccessories(const engine::Vector3& mousePosition) {
  if (!RaycastDressParts(mousePosition) || !OnCurrentDressPart(hit)) return false;
  posOfPoint = hit.point;
  const engine::Vector3 size = ColliderOf(Waiting()).bounds().size();
  // The samples reach slightly past the edges: a collider 2 wide and 1 high gives w = 1.1 and h =
  // 0.55, against half sizes of 1 and 0.5. The offsets run along world x and y, whatever the tilt
  // of the surface.
  const float w = kFootprint * size.x;
  const float h = kFootprint * size.y;
  const std::array<engine::Vector3, 9> offsets{{{0, 0, 0},
                                                {0, h, 0},
                                                {w, h, 0},
                                                {w, 0, 0},
                                                {w, -h, 0},
                                                {0, -h, 0},
                                                {-w, -h, 0},
                                                {-w, 0, 0},
                                                {-w, h, 0}}};
  const engine::Vector3 eye = mainCamera->transform().position();
  engine::PhysicsWorld& physics = engine().physics();
  for (const engine::Vector3& offset : offsets) {
    // The line ends at the sample point, so accessories behind it, such as those on the far side
    // of the dress, do not count.
    if (physics.Linecast(eye, posOfPoint + offset, layers::kAccessoriesMask)) return true;
  }
  return false;
}

// The part is matched by name, so the scene object carrying the collider must be named as its
// DressParts record. Without a dress or a matching part the answer is false.
bool AccessoriesMenager::OnCurrentDressPart(const engine::RaycastHit& surface) const {
  const DressParts* part = GV::dress ? GV::dress->GetPartOfDress(GV::typeOfDressPart) : nullptr;
  return part && surface.gameObject && surface.gameObject->name() == part->name;
}

bool AccessoriesMenager::ClickedOnDressPartToPlaceAccessoris(const engine::RaycastHit& surface) {
  if (!surface.gameObject) return false;
  const bool placed = InstantiateCurrentAccessoriesForPlaceing(false, false);
  // Emptied whether or not the creation succeeded, so a failed attempt is not repeated by the next
  // tap.
  CurrentDress().currentAccesoriesForPlaceing = nullptr;
  return placed;
}

void AccessoriesMenager::MoveAccessories(const engine::Vector3& mousePosition) {
  // A resting pointer must not reach ChangeAccesoriesPosition, which would save the same pose
  // again on each call.
  if (mousePosition == lastMousePostion) return;
  AttachAtScreenPoint(mousePosition);
}

void AccessoriesMenager::AttachAtScreenPoint(const engine::Vector3& screenPoint) {
  if (!RaycastDressParts(screenPoint) || !OnCurrentDressPart(hit)) return;
  ChangeAccesoriesPosition(hit);
  // Remembered only after a successful attachment, so a pointer position off the part is tried
  // again on the next call.
  lastMousePostion = screenPoint;
}

void AccessoriesMenager::ChangeAccesoriesPosition(const engine::RaycastHit& surface) {
  if (!GV::currentAccessories) return;
  Accessories& current = *GV::currentAccessories;
  // Read once before the saving calls, so that exactly one of the two blocks below runs. An
  // accessory placed before saves the pose it is leaving; a new one has no earlier pose worth
  // keeping and saves the one it has just received.
  const bool placedBefore = current.numOfUndosForPosition != 0;
  if (placedBefore) {
    current.SetLastPosition();
    current.SetLastGlobalRotation();
  }
  // Local z into the surface, local y leaning to world up; the spin lives on "Model".
  current.refToModel->transform().SetPositionAndRotation(surface.point + kSurfaceOffset * surface.normal,
                                                         engine::LookRotation(-surface.normal, engine::vec3::up));
  if (!placedBefore) {
    current.SetLastPosition();
    current.SetLastGlobalRotation();
  }
}

// Copies the current accessory to a free spot beside it. The copy goes into the waiting slot
// first, because the search measures its footprint through Waiting(). Each way out after that
// empties the slot again.
void AccessoriesMenager::CopyCurrentAccessory() {
  if (!GV::currentAccessories || rotationOfModelScript->rotateToFocusAcc) return;
  Dress& dress = CurrentDress();
  auto waiting = std::make_shared<Accessories>();
  waiting->SetValues(*GV::currentAccessories);
  dress.currentAccesoriesForPlaceing = waiting;
  engine::LogInfo("****************************");

  engine::Vector3 place;
  if (!FindPlaceForCopy(place)) {
    menuMenagerScript->ShowMessageOnPopup(3);
    dress.currentAccesoriesForPlaceing = nullptr;
    return;
  }
  // Keeps the source alive and at hand while the current record is cleared, so that a failed
  // creation can make it current again.
  const std::shared_ptr<Accessories> source = GV::currentAccessories;
  GV::currentAccessories.reset();
  if (!InstantiateCurrentAccessoriesForPlaceing(false, true)) {
    GV::currentAccessories = source;
    dress.currentAccesoriesForPlaceing = nullptr;
    return;
  }
  // Moves whatever accessory is current, so it has to follow the creation. The ray through `place`
  // repeats the one that found the spot.
  AttachAtScreenPoint(place);
  rotationOfModelScript->RotateModelToCurrentAccessories();
  AnimateSelectionRing();
  dress.currentAccesoriesForPlaceing = nullptr;
}

// Tries right, above, below and left of the source in that order and takes the first free spot on
// the same part. With a centre at x = 0 and a width of 2, the side candidates lie at x = 2.8 and
// -2.8. `screenPoint` is written only on success.
bool AccessoriesMenager::FindPlaceForCopy(engine::Vector3& screenPoint) {
  const engine::Bounds bounds = ColliderOf(*GV::currentAccessories).bounds();
  const engine::Vector3 c = bounds.center;
  const engine::Vector3 right{kCopyDistance * bounds.size().x, 0, 0};
  const engine::Vector3 up{0, kCopyDistance * bounds.size().y, 0};
  for (const engine::Vector3& candidate : {c + right, c + up, c - up, c - right}) {
    const engine::Vector3 onScreen = mainCamera->WorldToScreenPoint(candidate);
    const engine::Vector3 point{onScreen.x, onScreen.y, 0};
    // The two surface tests come first because HitAccessories also returns false off the part,
    // which would make a spot beside the dress look free.
    if (!RaycastDressParts(point) || !OnCurrentDressPart(hit) || HitAccessories(point)) continue;
    screenPoint = point;
    return true;
  }
  return false;
}

}  // namespace game
