/*
 * Fills one reusable card of the strip with a catalog entry. SetMyCurrentCardNum takes a position,
 * checks it against the catalog that GlobalVariables::partToRefresh names, clears the card and
 * lets VisitCatalog choose the list and the matching Set operation. That operation stores the
 * entry, requests the textures it needs, reports to the strip whether the entry is selected, and
 * sets up the model's thumb material, the background's face material or both. The globals must
 * therefore be current before a number is set.
 */
#include "game/browser/ScrollItem.h"

#include <charconv>
#include <stdexcept>

#include "game/browser/ScrollMenager.h"
#include "game/browser/links/StripAccessoryLink.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr const char* kMainTex = "_MainTex";
constexpr const char* kBumpMap = "_BumpMap";
constexpr const char* kNormalMapKeyword = "_NORMALMAP";
constexpr const char* kChannelMaskKeyword = "_CHANNELMASK";
constexpr const char* kOcclusionMap = "_OcclusionMap";
constexpr float kFabricTileScale = 0.09f;
const engine::Color kFabricFaceColor{0.78f, 0.78f, 0.78f, 1};
const engine::Color kWhite{1, 1, 1, 1};

// Throws for an absent name as well as for a null entry, so callers can use the reference
// unchecked.
const engine::Material& SharedMaterial(const std::string& name) {
  const auto found = GlobalVariables::materials.find(name);
  if (found == GlobalVariables::materials.end() || !found->second) {
    throw std::runtime_error("shared material '" + name + "' is missing");
  }
  return *found->second;
}

// While this holds, VisitCatalog offers the accessory colours for the red slot; green and blue
// keep the general list.
bool RhinestoneBeingEdited() {
  return GlobalVariables::currentAccessories && GlobalVariables::currentAccessories->isRhinestone();
}

// Sleeves come from the chosen top, not from a global catalog. Without a dress or a top the static
// empty list keeps the returned reference valid, and its length of 0 makes SetMyCurrentCardNum
// stop early.
const CatalogList<Sleeve>& TopSleeves(bool left) {
  static const CatalogList<Sleeve> none;
  const Dress* dress = GlobalVariables::dress.get();
  if (!dress || !dress->dressTop) return none;
  return left ? dress->dressTop->listLeftSleeves : dress->dressTop->listRightSleeves;
}

// Calls visit(list, setter) with the catalog a part type shows and the card operation that
// shows one of its entries; false for an unknown type.
template <class Visit>
bool VisitCatalog(std::string_view type, Visit&& visit) {
  using G = GlobalVariables;
  using namespace parttype;
  // The element type varies between branches, so callers pass generic lambdas. The comma drops the
  // visitor's result and returns true.
  if (type == kDressTops) return visit(G::listOfDressTops, &ScrollItem::SetDressTop), true;
  if (type == kDressBottoms) return visit(G::listOfDressBottoms, &ScrollItem::SetDressBottom), true;
  if (type == kDressBelts) return visit(G::listOfDressBelts, &ScrollItem::SetDressBelt), true;
  if (type == kDressLeftSleeves) return visit(TopSleeves(true), &ScrollItem::SetDressLeftSleeve), true;
  if (type == kDressRightSleeves) return visit(TopSleeves(false), &ScrollItem::SetDressRightSleeve), true;
  if (type == kRibbons) return visit(G::listOfRibbons, &ScrollItem::SetRibbon), true;
  if (type == kRhinestones) return visit(G::listOfRhinestones, &ScrollItem::SetRhinestone), true;
  if (type == kRedColor) {
    return visit(RhinestoneBeingEdited() ? G::listOfColorsForAccessories : G::listOfColors, &ScrollItem::SetRedColor), true;
  }
  if (type == kGreenColor) return visit(G::listOfColors, &ScrollItem::SetGreenColor), true;
  if (type == kBlueColor) return visit(G::listOfColors, &ScrollItem::SetBlueColor), true;
  if (type == kPattern) return visit(G::listOfPatterns, &ScrollItem::SetPattern), true;
  if (type == kDetail) return visit(G::listOfDetailMaps, &ScrollItem::SetDressMaterial), true;
  return false;
}

// Reads the field after the first underscore, up to the second one or the end: "Card_12_x" and
// "Card_12" both give 12. The whole field must be a number, so "Card_12b" and "Card_" throw.
int StartNumberOf(const std::string& name) {
  const std::size_t first = name.find('_');
  if (first == std::string::npos) throw std::runtime_error("card '" + name + "' has no start number");
  const std::size_t end = name.find('_', first + 1);
  const std::string_view field = std::string_view(name).substr(first + 1, end == std::string::npos ? end : end - first - 1);
  int number = 0;
  const auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  if (error != std::errc() || rest != field.data() + field.size()) {
    throw std::runtime_error("card '" + name + "' has no start number");
  }
  return number;
}

engine::Color ColourOf(const std::shared_ptr<MaterialColor>& colour) { return colour ? colour->color : kWhite; }

// The design's own look of the part type a strip card shows, or null.
const engine::Material* DesignSurface(const std::string& partType) {
  // A missing dress, part or material ends in null, which ShowDesignLook turns into no texture and
  // a white tint.
  const DressParts* part = GlobalVariables::dress ? GlobalVariables::dress->GetPartOfDress(partType) : nullptr;
  return part && part->refToDressMat ? part->refToDressMat->material.get() : nullptr;
}

// The part is the catalog's own object, shared with the card, so this empties the maps of the
// catalog entry too.
void DropMaps(DressParts* part) {
  if (!part) return;
  part->normalMap = nullptr;
  part->ambientOcclusionMap = nullptr;
}

}  // namespace

// A copy takes over the base and the two reset values but no entry, so clearing it cannot drop the
// maps of an entry the source card is showing. Awake looks up the controller links afresh.
ScrollItem::ScrollItem(const ScrollItem& other)
    : engine::Component(other),
      specColorToReset(other.specColorToReset),
      smoothnessToReset(other.smoothnessToReset) {}

// The strip is found by its scene path; if it is absent the pointer stays null and
// ActivateSlection does nothing.
void ScrollItem::Awake() {
  menuMenagerScript = FindController<MenuMenager>();
  accessoriesMenagerScript = FindController<StripAccessoryLink>();
  engine::GameObject* strip = FindSceneObject("3DScroll/ScrollHolder");
  scrollMenagerSctipt = strip ? strip->GetComponent<ScrollMenager>() : nullptr;
  specColorToReset = {0, 0, 0, 1};
  smoothnessToReset = 0.5f;
}

// The card owns its Pattern and copies catalog values into it, unlike the other slots, which share
// the catalog's objects. ClearScrollItem can thus empty its maps without changing the catalog.
void ScrollItem::Start() { pattern = std::make_shared<Pattern>(); }

void ScrollItem::SetStartNum() { MyCurrentCardNum = StartNumberOf(gameObject().name()); }

// Stores the number even when it lies outside the catalog, while index stays -1 unless an entry
// exists. With five entries, 0 to 4 are shown, -1 sets startStop and 5 sets endStop, and both of
// those hide the card. An empty catalog or unknown type returns before the flags or the look are
// touched.
void ScrollItem::SetMyCurrentCardNum(int value) {
  index = -1;
  myCurrentCardNum = value;
  const int length = ReturnLengthOfList(GlobalVariables::partToRefresh);
  if (length == 0) return;
  if (auto* strip = gameObject().parent() ? gameObject().parent()->GetComponent<ScrollMenager>() : nullptr) {
    if (value < 0) strip->startStop = true;
    if (value >= length) strip->endStop = true;
  }
  if (value < 0 || value >= length) {
    HideScrollItem(false);
    shownId_ = -1;
    return;
  }
  // index must be set before PrepareThumb, which reads it. The clearing must also come first,
  // because SetDressRightSleeve does none of its own.
  index = value;
  HideScrollItem(true);
  ClearScrollItem();
  ShowEntryNumber(PrepareThumb());
}

int ScrollItem::ReturnLengthOfList(const std::string& typeOfDressPart) const {
  int length = 0;
  VisitCatalog(typeOfDressPart, [&](const auto& list, auto) { length = int(list.size()); });
  return length;
}

// Needs a valid index, since at() throws otherwise. The visitor receives the list and its setter
// together, so the entry goes to the operation of its own type; the entry's id is returned for the
// label.
int ScrollItem::PrepareThumb() {
  const std::string& type = GlobalVariables::partToRefresh;
  int id = -1;
  VisitCatalog(type, [&](const auto& list, auto set) {
    const auto& entry = list.at(std::size_t(index));
    (this->*set)(entry);
    id = entry->id;
  });
  if (type == parttype::kRibbons) engine::LogInfo("Ribbons");
  return id;
}

void ScrollItem::ShowEntryNumber(int id) {
  shownId_ = id;
  engine::GameObject* label = gameObject().Find("ID");
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetText(std::to_string(id));
}

// The flag is passed on as the enabled state: true shows the model and background, false hides
// them. The card object itself stays active and can take another number.
void ScrollItem::HideScrollItem(bool hide) {
  if (engine::GameObject* model = gameObject().Find("ModelHolder/Model")) {
    if (auto* renderer = model->GetComponent<engine::Renderer>()) renderer->SetEnabled(hide);
  }
  if (engine::GameObject* background = gameObject().Find("Background")) background->SetActive(hide);
}

// The second material slot belongs to the face, sub-mesh 1 of the card shape; the first is the
// frame. A missing background or renderer gives null, but a renderer with fewer than two materials
// throws.
engine::Material* ScrollItem::Face() const {
  engine::GameObject* background = gameObject().Find("Background");
  auto* renderer = background ? background->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return nullptr;
  const auto& materials = renderer->materials();
  if (materials.size() < 2) throw std::runtime_error("'" + background->Path() + "' has no face slot");
  return materials[1].get();
}

engine::Material* ScrollItem::ThumbMaterial() const {
  engine::GameObject* model = gameObject().Find("ModelHolder/Model");
  auto* renderer = model ? model->GetComponent<engine::Renderer>() : nullptr;
  return renderer ? renderer->material() : nullptr;
}

void ScrollItem::RemoveThumbMesh() {
  engine::GameObject* model = gameObject().Find("ModelHolder/Model");
  if (auto* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr) renderer->SetSharedMesh(nullptr);
}

// The number setter clears the card and the Set operation it calls clears it again: the
// second pass would find nothing to drop, so it is skipped (a wrap pays for one clear and
// one unload of unused assets).
bool ScrollItem::AlreadyClear() const {
  // pattern is not tested because ClearScrollItem keeps that object and just empties its maps; for
  // a pattern card the flag alone tells that there is something to clear.
  return cleared_ && !saveItem && !dressBottom && !dressTop && !belt && !leftSleeve && !rightSleeve && !redColor &&
         !greenColor && !blueColor && !dressMaterial && !ribbon && !rhinestone;
}

// Releases the card's hold on its entry in order: maps inside the shared parts, then the slots,
// then the textures on both materials. UnloadUnusedAssets comes after these, once the card no
// longer refers to them.
void ScrollItem::ClearScrollItem() {
  if (AlreadyClear()) return;
  // The casts give slots of different types one element type for the loop; DropMaps skips the
  // empty ones.
  for (DressParts* part : {static_cast<DressParts*>(ribbon.get()), static_cast<DressParts*>(dressBottom.get()),
                           static_cast<DressParts*>(dressTop.get()), static_cast<DressParts*>(belt.get()),
                           static_cast<DressParts*>(leftSleeve.get()), static_cast<DressParts*>(rightSleeve.get())}) {
    DropMaps(part);
  }
  if (dressMaterial) dressMaterial->detailNormalMap = nullptr;
  if (pattern) {
    pattern->ambientOcclusionMap = nullptr;
    pattern->channelMap = nullptr;
  }
  saveItem.reset();
  pendingTextures_.clear();
  dressBottom = nullptr;
  dressTop = nullptr;
  belt = nullptr;
  leftSleeve = nullptr;
  rightSleeve = nullptr;
  redColor = greenColor = blueColor = nullptr;
  dressMaterial = nullptr;
  ribbon = nullptr;
  rhinestone = nullptr;
  if (gameObject().Find("ModelHolder")) {
    RemoveThumbMesh();
    if (engine::Material* thumb = ThumbMaterial()) {
      thumb->SetMainTexture(nullptr);
      thumb->SetTexture(kBumpMap, nullptr);
      thumb->SetTexture(kOcclusionMap, nullptr);
    }
  }
  // The next entry may be of another kind, so the tint, tiling, bump and gloss left by a colour,
  // pattern or fabric are put back to neutral.
  if (engine::Material* face = Face()) {
    face->SetMainTexture(nullptr);
    face->DisableKeyword(kChannelMaskKeyword);
    face->SetTexture(kBumpMap, nullptr);
    face->SetFloat("_BumpScale", 1);
    face->SetTextureScale(kMainTex, {1, 1});
    face->SetColor(kWhite);
    face->SetFloat("_Glossiness", smoothnessToReset);
    face->SetColor("_SpecColor", specColorToReset);
  }
  UnloadUnusedAssets();
  cleared_ = true;
}

// Marks the card as filled after clearing it. Without the reset, a pattern card, which fills none
// of the slots AlreadyClear tests, would be skipped at its next clearing.
void ScrollItem::ClearForEntry() {
  ClearScrollItem();
  cleared_ = false;
}

// Shared path of the dress parts. The entry counts as selected when the design holds this very
// object, compared by address and not by id. part must not be null, as it is dereferenced at the
// end.
template <class Part>
void ScrollItem::SetPart(std::shared_ptr<Part>& slot, const std::shared_ptr<Part>& part, const DressParts* inUse,
                         bool loadMaps) {
  if (loadMaps) ClearForEntry();
  slot = part;
  if (loadMaps) LoadPartMaps(part);
  ActivateSlection(part.get() == inUse);
  SetModelOnScrollItem(*part);
}

// Like the other Set operations for dress parts, this needs an existing GlobalVariables::dress.
void ScrollItem::SetDressBottom(const std::shared_ptr<DressBottom>& db) {
  SetPart(dressBottom, db, GlobalVariables::dress->dressBottom.get(), true);
}

void ScrollItem::SetDressTop(const std::shared_ptr<DressTop>& dt) {
  SetPart(dressTop, dt, GlobalVariables::dress->dressTop.get(), true);
}

void ScrollItem::SetDressBelt(const std::shared_ptr<Belt>& b) {
  SetPart(belt, b, GlobalVariables::dress->belt.get(), true);
}

void ScrollItem::SetDressLeftSleeve(const std::shared_ptr<Sleeve>& s) {
  SetPart(leftSleeve, s, GlobalVariables::dress->sleeveLeft.get(), true);
}

void ScrollItem::SetDressRightSleeve(const std::shared_ptr<Sleeve>& s) {
  // The number setter has just cleared the card; the sleeve keeps whatever maps it holds.
  SetPart(rightSleeve, s, GlobalVariables::dress->sleeveRight.get(), false);
}

void ScrollItem::SetRibbon(const std::shared_ptr<Ribbon>& r) {
  ClearForEntry();
  ribbon = r;
  LoadPartMaps(r);
  // Accessories are compared by id with the one in currentAccesoriesForPlaceing; when that is
  // empty, the card is unselected.
  const auto& waiting = GlobalVariables::dress->currentAccesoriesForPlaceing;
  ActivateSlection(waiting && waiting->id == r->id);
  SetModelOnScrollItem(*r);
}

// Requests no maps: the look comes from the shared gem material, applied in SetModelOnScrollItem.
void ScrollItem::SetRhinestone(const std::shared_ptr<Rhinestone>& r) {
  ClearForEntry();
  rhinestone = r;
  const auto& waiting = GlobalVariables::dress->currentAccesoriesForPlaceing;
  ActivateSlection(waiting && waiting->id == r->id);
  SetModelOnScrollItem(*r);
}

// slot refers to one of the card's own colour members, so it is filled after ClearForEntry, which
// nulls all three. The model is removed and the colour shows on the face alone.
void ScrollItem::SetMaterialColor(std::shared_ptr<MaterialColor>& slot, const std::shared_ptr<MaterialColor>& col) {
  ClearForEntry();
  slot = col;
  ResetSelectionForMaterialParts(col->id);
  RemoveThumbMesh();
  if (engine::Material* face = Face()) {
    face->SetColor(col->color);
    face->SetFloat("_Glossiness", smoothnessToReset);
    face->SetColor("_SpecColor", specColorToReset);
    face->SetTextureScale(kMainTex, {1, 1});
  }
}

void ScrollItem::SetRedColor(const std::shared_ptr<MaterialColor>& col) { SetMaterialColor(redColor, col); }
void ScrollItem::SetGreenColor(const std::shared_ptr<MaterialColor>& col) { SetMaterialColor(greenColor, col); }
void ScrollItem::SetBlueColor(const std::shared_ptr<MaterialColor>& col) { SetMaterialColor(blueColor, col); }

void ScrollItem::SetPattern(const std::shared_ptr<Pattern>& p) {
  ClearForEntry();
  if (!pattern) pattern = std::make_shared<Pattern>();
  // Copies the values into the card's own Pattern, so the preview stored below does not end up in
  // the catalog entry.
  pattern->SetValues(*p);
  ResetSelectionForMaterialParts(pattern->id);
  ShowWhenLoaded(pattern->ChannelMapPreviewPath(), [this](std::shared_ptr<engine::Texture2D> preview) {
    pattern->channelMapPreview = preview;
    if (engine::Material* face = Face()) face->SetMainTexture(std::move(preview));
  });
  engine::Material* face = Face();
  if (!face) return;
  // The pattern in use shows the edited surface as it is now; any other pattern shows the
  // colours a tap on it gives.
  const bool inUse = pattern->id == GlobalVariables::dress->ReturnIdForMaterialPart(GlobalVariables::partToRefresh);
  // The edited surface is read through its Pattern base, as just the three colours matter here. A
  // missing colour is drawn white.
  const Pattern& look = inUse ? *EditedOwner().refToDressMat : *pattern;
  face->EnableKeyword(kChannelMaskKeyword);
  face->SetColor("_Color1", ColourOf(look.color1));
  face->SetColor("_Color2", ColourOf(look.color2));
  face->SetColor("_Color3", ColourOf(look.color3));
}

void ScrollItem::SetDressMaterial(const std::shared_ptr<DressMaterial>& m) {
  ClearForEntry();
  dressMaterial = m;
  ResetSelectionForMaterialParts(m->id);
  // The callback holds m by shared pointer, so the material outlives the load even if the card has
  // moved on to another entry.
  ShowWhenLoaded(m->DetailNormalMapPath(), [this, m](std::shared_ptr<engine::Texture2D> map) {
    m->detailNormalMap = DrawnOnly(map);
    if (engine::Material* face = Face()) face->SetTexture(kBumpMap, std::move(map));
  });
  engine::Material* face = Face();
  if (!face) return;
  face->EnableKeyword(kNormalMapKeyword);
  face->SetFloat("_BumpScale", m->intensity);
  // A map with a tile value of 10 gets a scale of 0.9 on the card; ClearScrollItem sets it back to
  // 1.
  const float tile = kFabricTileScale * m->detailNormalMapTile;
  face->SetTextureScale(kMainTex, {tile, tile});
  face->SetColor(kFabricFaceColor);
  face->SetFloat("_Glossiness", m->smoothness);
  face->SetColor("_SpecColor", m->specularColor);
}

void ScrollItem::SetModelOnScrollItem(const DressParts& part) {
  // SetDressRightSleeve gets here without ClearForEntry, so the flag has to be dropped here as
  // well.
  cleared_ = false;
  engine::GameObject* holder = gameObject().Find("ModelHolder");
  if (auto* animator = holder ? holder->GetComponent<engine::Animator>() : nullptr) {
    animator->SetBool("DressPart", part.isDressPart);
    animator->SetBool("Accessories", !part.isDressPart);
  }
  engine::GameObject* model = gameObject().Find("ModelHolder/Model");
  if (auto* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr) {
    auto* source = part.refToThumbModel ? part.refToThumbModel->GetComponent<engine::MeshRenderer>() : nullptr;
    // A part without a thumb model gets a null mesh, so the previous entry's model does not stay
    // visible.
    renderer->SetSharedMesh(source ? source->sharedMesh() : nullptr);
  }
  if (engine::Material* face = Face()) face->CopyPropertiesFrom(SharedMaterial("Background"));
  engine::Material* thumb = ThumbMaterial();
  if (!thumb) return;
  // Ribbons take the same path as dress parts, with a normal map and an occlusion map; the
  // remaining accessories get the gem material.
  const bool ribbonLook = !part.isDressPart && GlobalVariables::typeOfAccessories == parttype::kRibbons;
  if (part.isDressPart || ribbonLook) {
    const bool bottoms = part.isDressPart && GlobalVariables::typeOfDressPart == parttype::kDressBottoms;
    thumb->SetShaderName(SharedMaterial(bottoms ? "MaterialForSliderModels" : "MaterialForSliderModelsCullOff").shaderName());
    thumb->EnableKeyword(kNormalMapKeyword);
    thumb->SetTexture(kBumpMap, part.normalMap);
    ShowDesignLook(*thumb, part);
  } else {
    const engine::Material& gem = SharedMaterial("RhinestoneShader");
    thumb->SetShaderName(gem.shaderName());
    thumb->CopyPropertiesFrom(gem);
    // Applied after the copy, which would overwrite it. A gem without a first colour keeps the
    // shared material's base colour.
    if (part.refToDressMat && part.refToDressMat->color1) thumb->SetColor("_BaseColor", part.refToDressMat->color1->color);
  }
  // Comes after both branches, because the gem copy may bring a tiling of its own.
  thumb->SetTextureScale(kMainTex, {1, 1});
}

const char* ScrollItem::OcclusionSlot(const DressParts& part) { return part.isDressPart ? kOcclusionMap : kMainTex; }

// Accessories return early: their occlusion map sits in the main texture slot, and the design's
// texture set below would replace it.
void ScrollItem::ShowDesignLook(engine::Material& thumb, const DressParts& part) {
  thumb.SetTexture(OcclusionSlot(part), part.ambientOcclusionMap);
  if (!part.isDressPart) {
    thumb.SetColor(kWhite);
    return;
  }
  // Shared with the design's surface: the card costs no texture of its own.
  const engine::Material* surface = DesignSurface(GlobalVariables::partToRefresh);
  thumb.SetMainTexture(surface ? surface->GetTexture(kMainTex) : nullptr);
  thumb.SetColor(surface ? surface->GetColor("_Color") : kWhite);
  thumb.SetFloat("_OcclusionStrength", 1);
}

void ScrollItem::ResetSelectionForMaterialParts(int id) {
  ActivateSlection(id == GlobalVariables::dress->ReturnIdForMaterialPart(GlobalVariables::partToRefresh));
}

// Unselected entries are reported too. Cards are reused, so a background selected for its previous
// entry would otherwise stay marked in the strip.
void ScrollItem::ActivateSlection(bool activate) {
  engine::GameObject* background = gameObject().Find("Background");
  if (!background || !scrollMenagerSctipt) return;
  if (activate) {
    scrollMenagerSctipt->SetSelectedItem(background);
  } else {
    scrollMenagerSctipt->ClearSelectedItem(background);
  }
}

}  // namespace game
