/*
 * Runs the catalog strip: it turns touches into card taps or a decaying scroll force, and switches
 * the list the cards show. A touch on a card begins as a possible click and becomes a drag once it
 * moves too far; the force then moves the cards through their animation frames until it fades or a
 * stop holds them. RefreshScroll() picks the list, sets up the menus and camera for it and calls
 * OpenScroll(), which drives the holder's animator. RefreshScrollFromAnimation() then renumbers
 * the cards. The chosen list and edited part are shared with the cards through GlobalVariables.
 */
#include "game/browser/ScrollMenager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/animation/AnimationExtensions.h"
#include "game/browser/PartGroups.h"
#include "game/browser/ScrollItem.h"
#include "game/browser/links/StripAccessoryLink.h"
#include "game/dress/MaterialMenager.h"
#include "game/menus/Input.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/ScreenRaycast.h"
#include "game/view/CameraMenager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/storage/BackgroundLoads.h"

namespace game {
namespace {

using partgroup::IsAccessoryType;
using partgroup::IsMaterialSlot;

// Bit 10 must match `kVisibleLayer`. Touch rays test this layer alone, so a strip moved to
// `kHiddenLayer` cannot be hit.
constexpr std::uint32_t kStripLayerMask = 1u << 10;
constexpr int kVisibleLayer = 10;
constexpr int kHiddenLayer = 13;
// Applied once per Motion() call, so the glide depends on the number of frames. A force of 1 falls
// below `kForceRest` after 52 steps.
constexpr float kForceDecay = 0.8f;
constexpr float kForceRest = 0.00001f;
/// A touch on a card stays a click while it moves at most this share of the card's width.
constexpr float kClickSlop = 0.05f;
constexpr const char* kIsOpen = "IsOpen";
constexpr const char* kRefresh = "Refresh";
constexpr const char* kDressPartMark = "DressPart";

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Looks at the last child only: a card whose last child has "NATIVE" in its name takes no click.
// The zero test also keeps `children - 1` from wrapping around.
bool ClickableCard(const engine::GameObject& card) {
  if (!Contains(card.name(), kDressPartMark)) return false;
  const std::size_t children = card.childCount();
  return children == 0 || !Contains(card.GetChild(children - 1)->name(), "NATIVE");
}

// Callers index slots 0 and 1 without a check of their own, so a renderer with fewer than two
// materials is refused here.
engine::Renderer& BackgroundRenderer(engine::GameObject& background) {
  auto* renderer = background.GetComponent<engine::Renderer>();
  if (!renderer || renderer->sharedMaterials().size() < 2) {
    throw std::runtime_error("'" + background.Path() + "' needs a renderer with a frame and a face slot");
  }
  return *renderer;
}

// A name that is present but holds a null material throws as well, so callers may use the
// reference at once.
const engine::Material& SharedMaterial(const std::string& name) {
  const auto found = GlobalVariables::materials.find(name);
  if (found == GlobalVariables::materials.end() || !found->second) {
    throw std::runtime_error("shared material '" + name + "' is missing");
  }
  return *found->second;
}

}  // namespace

// Each current value is passed as the fallback, so a setting that is absent keeps its default.
void ScrollMenager::Configure(const engine::ComponentSettings& settings) {
  speed = settings.GetFloat("speed", speed);
  sizeOfSlider = settings.GetFloat("sizeOfSlider", sizeOfSlider);
  HAS_TILLING = settings.GetBool("HAS_TILLING", HAS_TILLING);
  frameCount = settings.GetFloat("frameCount", frameCount);
  animationName = settings.GetString("animationName", animationName);
}

// Created on first use and then shared by the cards that load through this strip.
engine::BackgroundLoads& ScrollMenager::cardLoads() {
  if (!cardLoads_) cardLoads_ = std::make_shared<engine::BackgroundLoads>(engine().resources());
  return *cardLoads_;
}

// The camera is required, because touch handling and WorldX() use it without a null test. Zeroing
// `lastScale` makes the Scale3DScroll() call at the end apply a nonzero slider size even if it was
// applied before.
void ScrollMenager::Start() {
  scrollOpen = false;
  TakeControllers();
  engine::GameObject* cameraObject = gameObject().parent() ? gameObject().parent()->Find("UiCameraScroll") : nullptr;
  guiCamera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!guiCamera) throw std::runtime_error("the strip camera 'UiCameraScroll' is missing");
  lastScale = 0;
  GlobalVariables::typeOfAccessories.clear();
  ResetColorsAndTextures();
  Scale3DScroll();
}

void ScrollMenager::TakeControllers() {
  menuMenagerScript = FindController<MenuMenager>();
  materialMenagerScript = FindController<MaterialMenager>();
  cameraMenagerScript = FindController<CameraMenager>();
  accessoriesMenagerScript = FindController<StripAccessoryLink>();
}

void ScrollMenager::Scale3DScroll() {
  if (lastScale == sizeOfSlider) return;
  const engine::Screen& screen = engine().screen();
  // The casts keep the aspect ratio from being cut to a whole number: 1920 by 1080 with a size of
  // 0.9 gives a scale of 1.6.
  const float s = float(screen.width) / float(screen.height) * sizeOfSlider;
  transform().SetLocalScale({s, s, s});
  lastScale = sizeOfSlider;
}

void ScrollMenager::Update() {
  if (!scrollOpen) return;
  if (Input::GetMouseButtonDown(0)) {
    TouchDown();
  } else if (Input::GetMouseButtonUp(0)) {
    Release();
  }
  // Runs without a touch too, so the strip keeps gliding after the finger lifts.
  Motion();
}

// Decides how the touch begins: on a card it may still be a click, anywhere else it scrolls from
// the start. A touch that hits nothing leaves `clickedOn` null, and Motion() then ignores the
// drag.
void ScrollMenager::TouchDown() {
  clickedOn = RaycastFunction(engine::Vector2(Input::mousePosition), kStripLayerMask, *guiCamera);
  const std::string name = clickedOn ? clickedOn->name() : std::string();
  if (name == "3DScroll") GlobalVariables::clickedOnGUI = true;
  if (Contains(name, kDressPartMark)) {
    isScrollMode = false;
    GlobalVariables::clickedOnGUI = true;
  } else {
    isScrollMode = true;
  }
  // `StartX` is the press point while the touch may be a click, and the previous frame's position
  // once it scrolls.
  StartX = EndX = Input::mousePosition.x;
}

// A click needs a touch that never became a scroll and ends over an object with the same name as
// the one it began on. Card names must therefore differ, or a release on a neighbour would count.
void ScrollMenager::Release() {
  engine::GameObject* hit = RaycastFunction(engine::Vector2(Input::mousePosition), kStripLayerMask, *guiCamera);
  if (hit && !isScrollMode && clickedOn && hit->name() == clickedOn->name() && ClickableCard(*clickedOn)) {
    if (auto* card = clickedOn->GetComponent<ScrollItem>()) card->OnScrollItemClick();
  }
  // Cleared on every release handled here, click or not, so that the next touch starts with no
  // claim by the strip.
  GlobalVariables::clickedOnGUI = false;
  isScrollMode = false;
}

// The drag adds its force first, so a movement shows in the same frame.
void ScrollMenager::Motion() {
  if (Input::GetMouseButton(0) && clickedOn) Drag();
  if (std::abs(force) <= kForceRest) {
    force = 0;
    scrolling = false;
    return;
  }
  // A stop holds one direction only: positive force releases the start stop and negative force the
  // end stop. While a stop still holds, the cards stay put and the force fades as usual.
  if (force > 0) startStop = false;
  if (force < 0) endStop = false;
  if (!startStop && !endStop) MoveCards();
  scrolling = true;
  force *= kForceDecay;
}

void ScrollMenager::Drag() {
  // ScreenToWorldPoint() gives positions, so the world position of pixel 0 is subtracted to turn a
  // pixel offset into a length.
  const float origin = WorldX(0);
  if (isScrollMode) {
    EndX = Input::mousePosition.x;
    // Moving the finger left gives a positive force: from 500 to 480 the offset is 20 pixels. Only
    // the movement since the last frame counts, because `StartX` is moved up afterwards.
    const float d = WorldX(StartX - EndX) - origin;
    force += speed * (engine().time().deltaTime * d);
    StartX = EndX;
    return;
  }
  auto* collider = clickedOn->GetComponent<engine::Collider>();
  // Without a collider the width is 0, and any sideways movement makes the touch a scroll. For a
  // card 2 units wide the limit is 0.1 units.
  const float width = collider ? collider->bounds().size().x : 0;
  // `StartX` is left at the press point here, so slow movement adds up over the frames. The first
  // scrolling frame then covers the whole distance from the press.
  if (std::abs(WorldX(Input::mousePosition.x - StartX) - origin) > kClickSlop * width) isScrollMode = true;
}

// A closed strip sees no input: a touch it was following (often the one on the button that
// closes it) never reaches its release step, so it is ended here, or the button guard would
// keep treating the next touches as strip drags.
void ScrollMenager::EndTouchAndMotion() {
  isScrollMode = false;
  force = 0;
  scrolling = false;
}

float ScrollMenager::WorldX(float screenX) const {
  // The strip camera is a perspective one: screen offsets are measured on the plane of the
  // strip, where they match the cards' own world sizes.
  const engine::Transform& view = guiCamera->transform();
  // The distance to the strip measured along the view direction, which is the depth
  // ScreenToWorldPoint() expects, not the straight line between the two positions.
  const float depth = glm::dot(transform().position() - view.position(), view.forward());
  return guiCamera->ScreenToWorldPoint({screenX, 0, depth}).x;
}

// Every card that has an animation gets the same step, which keeps their spacing. The sign is
// turned, so a positive force plays the frames backwards.
void ScrollMenager::MoveCards() {
  const int cards = int(gameObject().childCount());
  for (int i = 0; i < cards; ++i) {
    ScrollItem* card = CardAt(std::size_t(i));
    auto* animation = card ? card->gameObject().GetComponent<engine::Animation>() : nullptr;
    if (!animation) continue;
    StartCoroutine(AnimationExtensions::PlayFrame(*animation, animationName, -force, frameCount, card, cards));
  }
}

ScrollItem* ScrollMenager::CardAt(std::size_t index) const {
  return gameObject().GetChild(index)->GetComponent<ScrollItem>();
}

engine::Animator& ScrollMenager::holderAnimator() const {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) throw std::runtime_error("'" + gameObject().Path() + "' has no animator");
  return *animator;
}

// Opening takes the list from `partToRefreshLast`. Closing clears `partToRefresh`, without which
// RefreshScroll() would take the same list for one already shown and refuse to open it again.
void ScrollMenager::OpenScroll(bool open) {
  if (open) {
    GlobalVariables::partToRefresh = GlobalVariables::partToRefreshLast;
  } else {
    GlobalVariables::partToRefresh.clear();
    DisableMetchSleeves("");
    EndTouchAndMotion();
  }
  engine::Animator& animator = holderAnimator();
  // Setting `IsOpen` again would change nothing on an open strip, so a trigger starts the refresh
  // instead.
  if (open && animator.GetBool(kIsOpen)) {
    animator.SetTrigger(kRefresh);
  } else {
    animator.SetBool(kIsOpen, open);
  }
  scrollOpen = animator.GetBool(kIsOpen);
}

// Does nothing if the strip was closed in the meantime. The order matters: force and stops are
// cleared before the cards are numbered, and the cards are spread out last.
void ScrollMenager::RefreshScrollFromAnimation() {
  if (!holderAnimator().GetBool(kIsOpen)) return;
  force = 0;
  const int cards = int(gameObject().childCount());
  for (int i = 0; i < cards; ++i) {
    ScrollItem* card = CardAt(std::size_t(i));
    if (auto* animation = card ? card->gameObject().GetComponent<engine::Animation>() : nullptr) {
      StartCoroutine(AnimationExtensions::PlayFrame(*animation, animationName, 0, frameCount, card, cards));
    }
  }
  // The stops belong to the list shown before; numbering the cards sets them anew.
  startStop = endStop = false;
  for (int i = 0; i < cards; ++i) {
    if (ScrollItem* card = CardAt(std::size_t(i))) card->SetStartNum();
  }
  SetStartPosition();
}

void ScrollMenager::SetStartPosition() {
  const std::size_t cards = gameObject().childCount();
  for (std::size_t i = 0; i < cards; ++i) {
    auto* animation = gameObject().GetChild(i)->GetComponent<engine::Animation>();
    engine::AnimationState* state = animation ? animation->GetState(animationName) : nullptr;
    if (!state) continue;
    // Spreads the cards evenly over the animation: five cards stand at 0.2, 0.4, 0.6, 0.8 and 1.0.
    // Speed 0 holds each one there until MoveCards() steps it.
    state->SetNormalizedTime(float(i + 1) / float(cards));
    state->speed = 0;
    animation->Play(animationName);
  }
}

void ScrollMenager::RefreshScrollForAccessories() {
  engine::LogInfo("typeOfAccessories {}", GlobalVariables::typeOfAccessories);
  RefreshScroll(GlobalVariables::typeOfAccessories);
}

// The name is remembered even when the call returns early, during a highlight or for the list
// already shown, so a later OpenScroll(true) opens the latest choice. An empty name keeps the
// remembered one.
void ScrollMenager::RefreshScroll(const std::string& typeOfDressPart) {
  if (!typeOfDressPart.empty()) GlobalVariables::partToRefreshLast = typeOfDressPart;
  const bool highlighting = materialMenagerScript && materialMenagerScript->animateMaterial;
  if (highlighting || GlobalVariables::partToRefresh == typeOfDressPart) return;
  DisableMetchSleeves(typeOfDressPart);
  ResetColorsAndTextures();
  GlobalVariables::partToRefresh = typeOfDressPart;
  SelectMaterialPartToChange();
  if (IsAccessoryType(typeOfDressPart)) {
    RefreshScrollForAccessoryType(typeOfDressPart);
    return;
  }
  if (menuMenagerScript) menuMenagerScript->ChangeSelectionOnButtons("");
  if (IsMaterialSlot(typeOfDressPart)) {
    RefreshScrollForMaterialSlot(typeOfDressPart);
  } else {
    RefreshScrollForDressPart(typeOfDressPart);
  }
}

// When changing the mesh of a selected accessory, the waiting one starts with that accessory's
// values. Otherwise the waiting one is dropped, and nothing can be placed until a card is tapped.
void ScrollMenager::RefreshScrollForAccessoryType(const std::string& type) {
  if (menuMenagerScript) menuMenagerScript->ChangeSelectionOnButtons(type);
  if (cameraMenagerScript) cameraMenagerScript->zoomIn = true;
  GlobalVariables::typeOfAccessories = type;
  Dress& dress = *GlobalVariables::dress;
  if (changeMesh() && GlobalVariables::currentAccessories) {
    dress.currentAccesoriesForPlaceing = std::make_shared<Accessories>();
    dress.currentAccesoriesForPlaceing->SetValuesForInstantiate(*GlobalVariables::currentAccessories);
  } else {
    dress.currentAccesoriesForPlaceing = nullptr;
  }
  OpenScroll(true);
}

void ScrollMenager::RefreshScrollForDressPart(const std::string& type) {
  // Coming back to the part already in close-up (from its material menu) needs no
  // highlight, and one would hold back the player's next choice for its whole length.
  const bool samePart = cameraMenagerScript && cameraMenagerScript->moveIn && GlobalVariables::typeOfDressPart == type;
  GlobalVariables::typeOfAccessories.clear();
  GlobalVariables::typeOfDressPart = type;
  if (cameraMenagerScript) {
    cameraMenagerScript->MoveCameraIn();
    cameraMenagerScript->zoomIn = false;
  }
  // With no accessory selected, surface edits go to the dress part again, because EditedPattern()
  // and the cards look at the accessory first.
  GlobalVariables::currentAccessories = nullptr;
  if (menuMenagerScript) menuMenagerScript->HideAddAccessoriesEditMaterial(false);
  // A top without this sleeve has no record to highlight (its map button is greyed out).
  DressParts* part = GlobalVariables::dress->GetPartOfDress(type);
  if (materialMenagerScript && part && !samePart) materialMenagerScript->ClickedOfMaterial(part->refToMaterial, false, type);
  ChangeSelectionOnMap();
  OpenScroll(true);
}

// Sets the tile slider for the slot. With tiling on and tile 4, a three-colour pattern gives
// (true, 4) in the pattern slot and (false, 4) in a colour or fabric slot; one colour in the
// pattern slot gives (false, 0). Without tiling or an edited pattern it is closed with 0.
void ScrollMenager::RefreshScrollForMaterialSlot(const std::string& type) {
  if (menuMenagerScript) {
    const Pattern* pattern = HAS_TILLING ? EditedPattern() : nullptr;
    if (!pattern) {
      menuMenagerScript->OpenTileHolder(false, 0);
    } else if (type == parttype::kPattern) {
      const bool oneColour = pattern->numOfColors == 1;
      menuMenagerScript->OpenTileHolder(!oneColour, oneColour ? 0 : pattern->currentTile);
    } else {
      menuMenagerScript->OpenTileHolder(false, pattern->currentTile);
    }
  }
  ChangeSelectionOnMap();
  OpenScroll(true);
}

// Follows the same order as ScrollItem::EditedOwner(), but gives null where that one throws, so
// the strip can open before there is a surface to edit.
Pattern* ScrollMenager::EditedPattern() {
  if (GlobalVariables::currentAccessories) return GlobalVariables::currentAccessories->refToDressMat.get();
  const DressParts* part = GlobalVariables::dress ? GlobalVariables::dress->GetPartOfDress(GlobalVariables::typeOfDressPart) : nullptr;
  return part ? part->refToDressMat.get() : nullptr;
}

bool ScrollMenager::changeMesh() const { return accessoriesMenagerScript && accessoriesMenagerScript->changeMesh(); }

void ScrollMenager::HideScroll() { gameObject().SetLayerRecursively(kHiddenLayer); }

void ScrollMenager::ShowScroll() { gameObject().SetLayerRecursively(kVisibleLayer); }

// Takes the card's "Background" object, which must not be null. The old frame is reset before the
// pointer moves on, or two cards would look selected.
void ScrollMenager::SetSelectedItem(engine::GameObject* selectedItem) {
  ClearSelectedItem(currentSelectedScrollItem);
  BackgroundRenderer(*selectedItem).materials()[0]->CopyPropertiesFrom(SharedMaterial("Selected"));
  currentSelectedScrollItem = selectedItem;
}

void ScrollMenager::ClearSelectedItem(engine::GameObject* selectedItem) {
  // Only the current selection is reset; a request for another card is ignored. The pointer itself
  // is kept, so a repeated call just applies the same look again.
  if (!currentSelectedScrollItem || currentSelectedScrollItem != selectedItem) return;
  BackgroundRenderer(*currentSelectedScrollItem).materials()[0]->CopyPropertiesFrom(SharedMaterial("Deselected"));
}

// Wipes frames and faces before another list is shown, so no picture of the old list remains on a
// card. Children without a "Background" are passed over.
void ScrollMenager::ResetColorsAndTextures() {
  const engine::Material& deselected = SharedMaterial("Deselected");
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject* background = gameObject().GetChild(i)->Find("Background");
    if (!background) continue;
    const auto& materials = BackgroundRenderer(*background).materials();
    materials[0]->CopyPropertiesFrom(deselected);
    materials[1]->SetMainTexture(nullptr);
    materials[1]->SetTexture("_BumpMap", nullptr);
  }
}

void ScrollMenager::DumpState(nlohmann::json& dump) const {
  nlohmann::json& strip = dump["strip"];
  strip["scrollOpen"] = scrollOpen;
  strip["force"] = force;
  strip["startStop"] = startStop;
  strip["endStop"] = endStop;
  strip["isScrollMode"] = isScrollMode;
  strip["scrolling"] = scrolling;
  strip["partToRefresh"] = GlobalVariables::partToRefresh;
  // The selection is a "Background" object, so its parent's name is written to tell the cards
  // apart. With no selection the value is a JSON null.
  strip["currentSelectedScrollItem"] =
      currentSelectedScrollItem && currentSelectedScrollItem->parent() ? nlohmann::json(currentSelectedScrollItem->parent()->name())
                                                                       : nlohmann::json();
  nlohmann::json cards = nlohmann::json::array();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    const ScrollItem* card = CardAt(i);
    // Children that are not cards are left out, so a position in this array need not match the
    // child index.
    if (!card) continue;
    cards.push_back({{"name", card->gameObject().name()},
                     {"myCurrentCardNum", card->myCurrentCardNum},
                     {"entryId", card->shownId()}});
  }
  strip["cards"] = std::move(cards);
}

}  // namespace game
