/*
 * Copies the dress on the model into plain code data, and puts such data back by writing it as a
 * saved-design document and handing that to the parser. The document is parsed in full before the
 * current design is removed, so a refused one costs nothing. What the document does not carry
 * exactly, the quaternions and the spare colour slots, is put back on the new objects afterwards.
 * Capture and apply both work on the shared GlobalVariables::dress, which must be set before
 * either is called.
 */
#include "game/designcode/DesignCodeBridge.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include <fmt/format.h>

#include "game/data/Parser.h"
#include "game/data/SavedDesign.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/storage/NumberFormat.h"

namespace game::designcode {
namespace {

using GV = GlobalVariables;

// An empty slot is written as -1. PutSpareColors clears a slot again when the catalog has no
// colour under the id it is given.
int ColorId(const std::shared_ptr<MaterialColor>& color) { return color ? color->id : -1; }

// Pointers to members, so that the loops below can reach the three colour fields by index.
std::shared_ptr<MaterialColor> Pattern::*const kColorSlots[] = {&Pattern::color1, &Pattern::color2, &Pattern::color3};

SurfaceCode Surface(const Pattern& pattern, bool complete) {
  SurfaceCode surface{pattern.id, pattern.currentTile, pattern.detailMap->id, {}};
  // A pattern that states 0 colours still gives one, and one that states 5 gives three, which
  // keeps the list within the 1 to 3 that a code may hold.
  const int slots = complete ? int(std::size(kColorSlots)) : std::clamp(pattern.numOfColors, 1, 3);
  for (int i = 0; i < slots; ++i) surface.colors.push_back(ColorId(pattern.*kColorSlots[i]));
  return surface;
}

// The part must already have its material, and that material its detail map, as both are followed
// without a test.
PartCode Part(const DressParts& part, bool complete) { return {part.id, Surface(*part.refToDressMat, complete)}; }

std::optional<PartCode> SleevePart(const Sleeve* sleeve, bool complete) {
  // A hidden sleeve counts as absent unless the complete design is wanted.
  if (!sleeve || !(sleeve->show || complete)) return std::nullopt;
  return Part(*sleeve, complete);
}

// The slots past the pattern's colours, which the reader does not take.
void PutSpareColors(Pattern& pattern, const SurfaceCode& surface) {
  // The parser has filled the slots before this one. With one shown colour and three in the data,
  // slots 2 and 3 are set here; with one in the data, nothing is.
  const std::size_t shown = std::size_t(std::max(pattern.numOfColors, 1));
  for (std::size_t i = shown; i < surface.colors.size() && i < std::size(kColorSlots); ++i) {
    const auto found = GV::dicOfColors.find(std::to_string(surface.colors[i]));
    pattern.*kColorSlots[i] = found != GV::dicOfColors.end() ? found->second : nullptr;
  }
}

void PutSpareColors(const DressParts* part, const std::optional<PartCode>& code) {
  // Does nothing for a part that is absent on either side, so ApplyDesign can call it for both
  // sleeves without asking first.
  if (part && code && part->refToDressMat) PutSpareColors(*part->refToDressMat, code->surface);
}

int PartIndex(const std::string& partType) {
  const auto found = std::find(std::begin(kPartTypes), std::end(kPartTypes), partType);
  // An unknown type gives 5, one past the last index. ReadAccessory refuses that number and
  // PartName turns it into an empty name.
  return int(found - std::begin(kPartTypes));
}

AccessoryCode Accessory(const Accessories& accessory, bool complete) {
  AccessoryCode code;
  code.rhinestone = accessory.isRhinestone();
  code.id = accessory.id;
  code.part = PartIndex(accessory.placedOnDressPart);
  // A rhinestone uses only its first colour; the other values are the SurfaceCode defaults, so it
  // compares equal after a trip through a code.
  code.surface = code.rhinestone ? SurfaceCode{0, 1, 0, {ColorId(accessory.refToDressMat->color1)}}
                                 : Surface(*accessory.refToDressMat, complete);
  // Without a model there is no placement to read: the position stays zero, both turns stay at
  // identity and the scale stays 0.
  if (!accessory.refToModel) return code;
  const engine::Transform& placed = accessory.refToModel->transform();
  code.position = placed.localPosition();
  code.rotation = placed.localRotation();
  if (const engine::GameObject* model = accessory.refToModel->Find("Model")) {
    const engine::Quaternion& spin = model->transform().localRotation();
    // Keeps only the turn about z, as the code format stores just these two components.
    code.spin = engine::Quaternion(spin.w, 0, 0, spin.z);
    // One axis stands for all three, since the data holds a single scale.
    code.scale = model->transform().localScale().x;
  }
  return code;
}

std::string Number(float value) { return engine::FormatRoundTrip(value); }

std::string IdElement(const char* name, int id) { return fmt::format("<{} id=\"{}\"/>", name, id); }

std::string VectorElement(const char* name, const engine::Vector3& v) {
  return fmt::format("<{} x=\"{}\" y=\"{}\" z=\"{}\"/>", name, Number(v.x), Number(v.y), Number(v.z));
}

std::string Material(const SurfaceCode& surface, bool rhinestone) {
  static constexpr const char* kColorSlots[] = {"Color1", "Color2", "Color3"};
  std::string colors;
  // Stops at the shorter of the two lists, so extra colours in the data are left out rather than
  // read past the names.
  for (std::size_t i = 0; i < surface.colors.size() && i < std::size(kColorSlots); ++i) {
    colors += IdElement(kColorSlots[i], surface.colors[i]);
  }
  if (rhinestone) return "<Material>" + colors + "</Material>";
  // The stated number of colours is the length of the list, not the pattern's own count, so a
  // complete capture states three.
  return fmt::format("<Material tile=\"{}\" id=\"{}\" numOfColors=\"{}\">{}{}</Material>", surface.tile,
                     surface.pattern, surface.colors.size(), colors, IdElement("DetailMap", surface.fabric));
}

std::string PartElement(const char* name, const PartCode& part) {
  return fmt::format("<{0} id=\"{1}\">{2}</{0}>", name, part.id, Material(part.surface, false));
}

// An index no part has names no part: the reader then refuses the decoration.
const char* PartName(int index) { return index >= 0 && index < int(std::size(kPartTypes)) ? kPartTypes[index] : ""; }

std::string Decoration(const AccessoryCode& accessory) {
  // Both turns go out as Euler angles here, the spin as its z angle alone. PutBackPlacement later
  // replaces them with the exact quaternions.
  return fmt::format(
      "<Decoration id=\"{}\" IsRhinestone=\"{}\" ZRotation=\"{}\" Scale=\"{}\" OnDressPart=\"{}\">{}{}{}</Decoration>",
      accessory.id, accessory.rhinestone ? "True" : "False", Number(engine::EulerAngles(accessory.spin).z),
      Number(accessory.scale), PartName(accessory.part), VectorElement("Position", accessory.position),
      VectorElement("Rotation", engine::EulerAngles(accessory.rotation)),
      Material(accessory.surface, accessory.rhinestone));
}

// The document carries Euler angles; the exact turns of a decoration are the code's.
void PutBackPlacement(const Accessories& accessory, const AccessoryCode& code) {
  if (!accessory.refToModel) return;
  accessory.refToModel->transform().RestoreLocalRotation(code.rotation);
  if (engine::GameObject* model = accessory.refToModel->Find("Model"))
    model->transform().RestoreLocalRotation(code.spin);
  // A rhinestone has one colour and no spare slots to restore.
  if (!code.rhinestone && accessory.refToDressMat) PutSpareColors(*accessory.refToDressMat, code.surface);
}

}  // namespace

DesignCodeData CaptureDesign(bool complete) {
  const Dress& dress = *GV::dress;
  DesignCodeData design;
  design.rotation = RequireSceneObject("3dScene/Model/RotationHolder").transform().localEulerAngles().y;
  // A missing top, bottom or belt leaves its default record, with id 0 and no colours.
  if (dress.dressTop) design.top = Part(*dress.dressTop, complete);
  if (dress.dressBottom) design.bottom = Part(*dress.dressBottom, complete);
  if (dress.belt) design.belt = Part(*dress.belt, complete);
  design.leftSleeve = SleevePart(dress.sleeveLeft.get(), complete);
  design.rightSleeve = SleevePart(dress.sleeveRight.get(), complete);
  // List order matters: ApplyDesign later matches decorations to their data by position.
  for (const auto& accessory : dress.lisOfAccessories) design.accessories.push_back(Accessory(*accessory, complete));
  return design;
}

std::string SavedDocumentText(const DesignCodeData& design) {
  // Top, bottom and belt are written in any case, a sleeve only when the design has one.
  std::string parts = PartElement("DressTop", design.top) + PartElement("DressBottom", design.bottom) +
                      PartElement("Belt", design.belt);
  if (design.leftSleeve) parts += PartElement("LeftSleeve", *design.leftSleeve);
  if (design.rightSleeve) parts += PartElement("RightSleeve", *design.rightSleeve);
  std::string decorations;
  for (const AccessoryCode& accessory : design.accessories) decorations += Decoration(accessory);
  return fmt::format("<Dress><DressParts Rotation=\"{}\">{}</DressParts><Accessories>{}</Accessories></Dress>",
                     Number(design.rotation), parts, decorations);
}

bool ApplyDesign(const DesignCodeData& design, std::string* problem) {
  SavedDesign saved;
  try {
    // Parsing comes first because it can throw. At this point the model still wears its current
    // design.
    saved = Parser::ParseSavedDesignText(SavedDocumentText(design), "design code");
  } catch (const std::exception& e) {
    engine::LogError("design code not put on the model, the current design stays: {}", e.what());
    if (problem) *problem = e.what();
    return false;
  }
  // The old design goes before the new one is applied, and only once the parse has succeeded.
  GV::dress->RemoveDesign();
  Parser::ApplySavedDesign(saved);
  const Dress& dress = *GV::dress;
  // These calls must follow ApplySavedDesign, since they write to the materials of the parts now
  // on the dress.
  PutSpareColors(dress.dressTop.get(), design.top);
  PutSpareColors(dress.dressBottom.get(), design.bottom);
  PutSpareColors(dress.belt.get(), design.belt);
  PutSpareColors(dress.sleeveLeft.get(), design.leftSleeve);
  PutSpareColors(dress.sleeveRight.get(), design.rightSleeve);
  // Pairs the decorations by index, which relies on the parser adding them in document order.
  // Testing both sizes keeps the loop inside the shorter list.
  for (std::size_t i = 0; i < dress.lisOfAccessories.size() && i < design.accessories.size(); ++i) {
    PutBackPlacement(*dress.lisOfAccessories[i], design.accessories[i]);
  }
  return true;
}

}  // namespace game::designcode
