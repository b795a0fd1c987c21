/*
 * Fills the global catalog containers from XML and links the model and decoration records to their
 * scene objects and materials. ParseXMLS clears the registry and runs one step per catalog; each
 * step opens a CatalogReader, builds a record per element and registers it in a list, a dictionary
 * keyed by the id as text, and a "WithNative" twin. Later steps look up what earlier ones
 * registered, so the order of the steps is part of the logic. The remaining functions are
 * independent helpers for XML files, materials, vectors and angles.
 */
#include "game/data/Parser.h"

#include <stdexcept>
#include <utility>

#include "game/data/CatalogError.h"
#include "game/data/CatalogLists.h"
#include "game/data/CatalogReader.h"
#include "game/model/Belt.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"
#include "platform/storage/XmlFile.h"

namespace game {
namespace {

using GV = GlobalVariables;


// The exception carries the full scene path but no catalog position; CatalogReader::ForEach adds
// the file and element when this is called from its body.
engine::GameObject& RequireChild(const engine::GameObject& holder, const std::string& path) {
  engine::GameObject* found = holder.Find(path);
  if (!found) throw std::runtime_error("no scene object '" + holder.Path() + "/" + path + "'");
  return *found;
}

// A part object's own copies of its materials, so that drawing one part leaves the others alone.
const std::vector<std::shared_ptr<engine::Material>>& PartMaterials(engine::GameObject& part) {
  auto* renderer = part.GetComponent<engine::Renderer>();
  if (!renderer) throw std::runtime_error("'" + part.Path() + "' has no renderer");
  return renderer->materials();
}

std::shared_ptr<engine::Material> FirstMaterial(engine::GameObject& part) {
  const auto& materials = PartMaterials(part);
  if (materials.empty()) throw std::runtime_error("'" + part.Path() + "' has no material");
  return materials.front();
}

// Sleeves whose names share the text before the first "_" share one thumbnail.
std::string SleeveThumbName(const std::string& name) { return name.substr(0, name.find('_')); }

// Both lookups run when the struct is created, so ParseModels does them once, before it reads an
// entry. The members are references and need no null checks afterwards.
struct ModelHolders {
  engine::GameObject& dress = RequireSceneObject("3dScene/Model/RotationHolder/Dress");
  engine::GameObject& thumbs = RequireSceneObject("3dScene/Model/ThumbDress");
};

// One "model" entry: the record linked to its part object, thumbnail and material.
template <class T>
std::shared_ptr<T> ReadModel(const CatalogReader& reader, pugi::xml_node element, engine::GameObject& part,
                             engine::GameObject& thumb, bool materialByName) {
  // This may be null, as a part need not have a material with one of the known names. The record's
  // constructor receives it either way.
  const auto found = Parser::FindMaterial(PartMaterials(part));
  const int id = reader.Int(element, "id");
  auto record = std::make_shared<T>(id, reader.Text(element, "name"), &part, &thumb, found);
  record->nameOfNormalMap = reader.Text(element, "NormalMap");
  record->nameOfAmbientOcclusionMap = reader.Text(element, "AOMap");
  record->aoIntensity = reader.Number(element, "AOIntensity");
  // Belts pass true and stay with what the constructor made of the name match. The other parts
  // take the first material whatever its name, and a part with an empty material list fails here.
  if (!materialByName) record->refToMaterial = FirstMaterial(part);
  return record;
}

// Every catalog sleeve of one side goes to the top; the sleeve rules may empty a side later.
void GiveSleeves(const std::vector<std::shared_ptr<Sleeve>>& sleeves, std::vector<std::shared_ptr<Sleeve>>& list,
                 std::map<std::string, std::shared_ptr<Sleeve>>& dictionary,
                 std::vector<std::shared_ptr<Sleeve>>& twin) {
  // The tops share the sleeve records but own their containers. That is why RemoveSleeves can
  // clear the lists of one top without touching another top or the global sleeve catalog.
  for (std::size_t i = 0; i < sleeves.size(); ++i) {
    AddUnique(dictionary, std::to_string(sleeves[i]->id), sleeves[i], "sleeve id");
    list.push_back(sleeves[i]);
    AppendWithNative(twin, sleeves[i], int(i));
  }
}

void ReadColors(const std::string& file, CatalogList<MaterialColor>& list, CatalogDictionary<MaterialColor>& dictionary,
                CatalogList<MaterialColor>& twin, bool logIds) {
  const CatalogReader reader(file);
  reader.ForEach(reader.root(), "color", [&](pugi::xml_node element) {
    if (logIds) engine::LogInfo("ID {}", reader.Text(element, "id"));
    // Channels, alpha included, are stored on a scale of 0 to 255 and become fractions: 51 gives
    // 0.2 and 255 gives 1. Number returns a float, so the division keeps its fraction.
    const engine::Color color{reader.Number(element, "r") / 255, reader.Number(element, "g") / 255,
                              reader.Number(element, "b") / 255, reader.Number(element, "a") / 255};
    AddToCatalog(list, dictionary, twin, std::make_shared<MaterialColor>(reader.Int(element, "id"), color));
  });
}

void RemoveSleeves(const CatalogReader& reader, pugi::xml_node root) {
  const std::string name = reader.Text(root, "name");
  // The entry knows its top by name while dicOfDressTops is keyed by id, so it takes two lookups.
  // Both maps are filled by ParseModels, which must have run before.
  const auto topId = GV::dicOfDressTopsNameToId.find(name);
  if (topId == GV::dicOfDressTopsNameToId.end()) reader.Fail(root, "no dress top is named \"" + name + "\"");
  DressTop& top = *RequireEntry(GV::dicOfDressTops, std::to_string(topId->second), "dress top");
  // False empties the list, its twin and the dictionary together, so that the three keep
  // describing the same sleeves. True changes nothing: the top keeps the full set that GiveSleeves
  // gave it.
  if (!reader.Bool(root, "hasLeftSleeves")) {
    top.listLeftSleeves.clear();
    top.listLeftSleevesWithNative.clear();
    top.dicLeftSleeves.clear();
  }
  if (!reader.Bool(root, "hasRightSleeves")) {
    top.listRightSleeves.clear();
    top.listRightSleevesWithNative.clear();
    top.dicRightSleeves.clear();
  }
}

// The template of a decoration and its thumbnail, and the shared material of its "Model".
struct Decoration {
  engine::GameObject& model;
  engine::GameObject& thumb;
};

Decoration FindDecoration(const std::string& name) {
  // The same name is used in both trees, so a decoration needs an object under "Decorations" and
  // another under "ThumbDecorations".
  return {RequireSceneObject("3dScene/Model/Decorations/" + name), RequireSceneObject("3dScene/Model/ThumbDecorations/" + name)};
}

std::shared_ptr<engine::Material> DecorationMaterial(engine::GameObject& decoration) {
  // The renderer is looked for on the "Model" child, not on the decoration object itself.
  auto* renderer = RequireChild(decoration, "Model").GetComponent<engine::MeshRenderer>();
  if (!renderer) throw std::runtime_error("'" + decoration.Path() + "/Model' has no mesh renderer");
  return renderer->sharedMaterial();
}

void ReadRibbon(const CatalogReader& reader, pugi::xml_node element) {
  const std::string name = reader.Text(element, "name");
  const int id = reader.Int(element, "id");
  const Decoration decoration = FindDecoration(name);
  // The material argument is null because the ribbon's material is assigned separately below, once
  // it has been found on the template.
  auto ribbon = std::make_shared<Ribbon>(id, name, &decoration.model, &decoration.thumb, nullptr);
  ribbon->scaleValue = GV::maxScale * 0.5f;
  ribbon->refToMaterial = DecorationMaterial(decoration.model);
  ribbon->nameOfNormalMap = reader.Text(element, "NormalMap");
  ribbon->nameOfAmbientOcclusionMap = reader.Text(element, "AOMap");
  Pattern& pattern = *ribbon->refToDressMat;
  // The reset comes before the assignments below so that it cannot undo them.
  pattern.ResetMaterial();
  // The start colour is a position in the dress colour list, not an id. Reordering that list can
  // therefore change the colour of new ribbons even when the ids stay the same.
  pattern.color1 = RequireAt(GV::listOfColors, GV::startColorOfRibbon, "the dress colour catalog");
  pattern.material = ribbon->refToMaterial;
  pattern.normalMap = ribbon->normalMap;
  pattern.ambientOcclusionMap = ribbon->ambientOcclusionMap;
  // Registered last, so an entry that throws on the way here never reaches the containers
  // half-filled.
  AddToCatalog(GV::listOfRibbons, GV::dicOfRibbons, GV::listOfRibbonsWithNative, ribbon);
}

void ReadRhinestone(const CatalogReader& reader, pugi::xml_node element, const std::string& colorId) {
  const std::string name = reader.Text(element, "name");
  const int id = reader.Int(element, "id");
  const Decoration decoration = FindDecoration(name);
  auto rhinestone = std::make_shared<Rhinestone>(id, name, &decoration.model, &decoration.thumb, nullptr);
  // Unlike the ribbon's colour, this one comes from the accessory colours and is found by id, so
  // its place in the list does not matter.
  rhinestone->refToDressMat->color1 = RequireEntry(GV::dicOfColorsForAccessories, colorId, "accessory colour id");
  rhinestone->SetScale(GV::maxScale * 0.5f);
  AddToCatalog(GV::listOfRhinestones, GV::dicOfRhinestones, GV::listOfRhinestonesWithNative, rhinestone);
}

}  // namespace

void Parser::ParseXMLS() {
  // Clearing first keeps a second run from mixing its records with those of the first.
  GV::ClearCatalogs();
  using Step = void (*)(const std::string&);
  // The order follows the lookups. The sleeve rules need the tops from the models; patterns need
  // the dress colours and at least one fabric; ribbons need the dress colours and rhinestones the
  // accessory colours. A step moved ahead of its source would search an empty container.
  const std::pair<const char*, Step> steps[] = {
      {"XML/Models", &ParseModels},
      {"XML/ColorsForDressPart", &ParseColorsForDressPart},
      {"XML/ColorsForAccesories", &ParseColorsForAccessories},
      {"XML/DressTops", &RemoveSleevesFromDressTop},
      {"XML/Materials", &ParseMaterials},
      {"XML/Patterns", &ParsePatterns},
      {"XML/Accessories", &ParseAccesories},
  };
  for (const auto& [file, parse] : steps) {
    try {
      parse(file);
    } catch (const CatalogError&) {
      // Errors that already name an element pass unchanged. Either kind of error ends the loop, so
      // the catalogs after the failing one are not read.
      throw;
    } catch (const std::exception& e) {
      // Errors raised outside a ForEach body have no element to point at, so only the file is
      // named.
      throw CatalogError(file, "", e.what());
    }
  }
}

void Parser::ParseModels(const std::string& nameOfFIle) {
  const CatalogReader reader(nameOfFIle);
  const ModelHolders holders;
  const pugi::xml_node root = reader.root();
  // The section element is required, but it may hold no "model" entries, which leaves the lists
  // empty.
  reader.ForEach(reader.Child(root, "dressBottoms"), "model", [&](pugi::xml_node element) {
    const std::string name = reader.Text(element, "name");
    auto record = ReadModel<DressBottom>(reader, element, RequireChild(holders.dress, "DressBottoms/" + name),
                                         RequireChild(holders.thumbs, "DressBottoms/" + name), false);
    AddToCatalog(GV::listOfDressBottoms, GV::dicOfDressBottoms, GV::listOfDressBottomsWithNative, record);
  });
  reader.ForEach(reader.Child(root, "dressBelts"), "model", [&](pugi::xml_node element) {
    const std::string name = reader.Text(element, "name");
    auto record = ReadModel<Belt>(reader, element, RequireChild(holders.dress, "DressBelts/" + name),
                                  RequireChild(holders.thumbs, "DressBelts/" + name), true);
    AddToCatalog(GV::listOfDressBelts, GV::dicOfDressBelts, GV::listOfDressBeltsWithNative, record);
  });
  // Both sides must be complete before the tops are read further down, because GiveSleeves copies
  // these lists into each top at that moment. Sleeves added later would not reach the tops.
  for (const bool left : {true, false}) {
    const std::string side = left ? "DressLeftSleeves" : "DressRightSleeves";
    auto& list = left ? GV::listOfDressLeftSleeves : GV::listOfDressRightSleeves;
    auto& dictionary = left ? GV::dicOfDressLeftSleeves : GV::dicOfDressRightSleeves;
    auto& twin = left ? GV::listOfDressLeftSleevesWithNative : GV::listOfDressRightSleevesWithNative;
    reader.ForEach(reader.Child(root, left ? "dressLeftSleeves" : "dressRightSleeves"), "model",
                   [&](pugi::xml_node element) {
                     // The part object sits in a folder for its side, while both sides take
                     // thumbnails from one folder. A sleeve named "A_1" uses thumbnail "A"; a name
                     // without "_" is used whole.
                     const std::string name = reader.Text(element, "name");
                     auto record = ReadModel<Sleeve>(reader, element,
                                                     RequireChild(holders.dress, "DressSleeves/" + side + "/" + name),
                                                     RequireChild(holders.thumbs, "DressSleeves/" + SleeveThumbName(name)),
                                                     false);
                     AddToCatalog(list, dictionary, twin, record);
                   });
  }
  reader.ForEach(reader.Child(root, "dressTops"), "model", [&](pugi::xml_node element) {
    const std::string name = reader.Text(element, "name");
    auto top = ReadModel<DressTop>(reader, element, RequireChild(holders.dress, "DressTops/" + name),
                                   RequireChild(holders.thumbs, "DressTops/" + name), false);
    // RemoveSleeves uses this map to get from a top's name to the id that keys dicOfDressTops.
    AddUnique(GV::dicOfDressTopsNameToId, name, top->id, ("top name \"" + name + "\"").c_str());
    GiveSleeves(GV::listOfDressLeftSleeves, top->listLeftSleeves, top->dicLeftSleeves, top->listLeftSleevesWithNative);
    GiveSleeves(GV::listOfDressRightSleeves, top->listRightSleeves, top->dicRightSleeves,
                top->listRightSleevesWithNative);
    AddToCatalog(GV::listOfDressTops, GV::dicOfDressTops, GV::listOfDressTopsWithNative, top);
  });
}

void Parser::ParseColorsForDressPart(const std::string& nameOfFIle) {
  // Patterns look these colours up by id and ribbons by position, so a change to the catalog has
  // to respect both.
  ReadColors(nameOfFIle, GV::listOfColors, GV::dicOfColors, GV::listOfColorsWithNative, false);
}

void Parser::ParseColorsForAccessories(const std::string& nameOfFIle) {
  ReadColors(nameOfFIle, GV::listOfColorsForAccessories, GV::dicOfColorsForAccessories,
             GV::listOfColorsForAccessoriesWithNative, true);
}

void Parser::RemoveSleevesFromDressTop(const std::string& nameOfFIle) {
  const CatalogReader reader(nameOfFIle);
  // In this catalog each "dressTops" element describes one top, whereas in the models catalog the
  // same name is the section around them all. A top without an entry here keeps its sleeves on
  // both sides.
  reader.ForEach(reader.root(), "dressTops", [&](pugi::xml_node element) { RemoveSleeves(reader, element); });
}

void Parser::ParseMaterials(const std::string& nameOfFile) {
  const CatalogReader reader(nameOfFile);
  reader.ForEach(reader.root(), "Material", [&](pugi::xml_node element) {
    auto fabric = std::make_shared<DressMaterial>();
    // Only the id is an attribute; the other values are the text of child elements, hence the
    // different getters.
    fabric->id = reader.Int(element, "id");
    fabric->intensity = reader.ChildNumber(element, "Intensity");
    // One integer sets all three channels, giving a grey: 102 becomes 0.4 in red, green and blue,
    // with alpha 1. The cast comes before the division, as dividing integers would turn every
    // value from 0 to 254 into 0.
    const float specular = float(reader.ChildInt(element, "Specular")) / 255;
    fabric->specularColor = {specular, specular, specular, 1};
    fabric->smoothness = reader.ChildNumber(element, "Smoothness");
    fabric->detailNormalMapTile = reader.ChildNumber(element, "DetailNormalMapTile");
    fabric->nameOfDetalNormalMap = reader.ChildText(element, "NameOfDetailNormalMap");
    AddToCatalog(GV::listOfDetailMaps, GV::dicOfDetailMaps, GV::listOfDetailMapsWithNative, fabric);
  });
}

void Parser::ParsePatterns(const std::string& nameOfFile) {
  const CatalogReader reader(nameOfFile);
  reader.ForEach(reader.root(), "Pattern", [&](pugi::xml_node element) {
    auto pattern = std::make_shared<Pattern>();
    pattern->numOfColors = reader.Int(element, "numOfColors");
    // The number is parsed and printed again, so the key has the same plain decimal form as the
    // dictionary's keys. The pattern holds the catalog's colour record itself, not a copy.
    auto colour = [&](const char* child) {
      return RequireEntry(GV::dicOfColors, std::to_string(reader.ChildInt(element, child)), "dress colour id");
    };
    pattern->color1 = colour("Color1");
    // The count decides which children are required: 1 reads Color1 alone, 2 adds Color2 and 3
    // adds Color3. A colour the count does not call for may be absent from the element.
    if (pattern->numOfColors > 1) {
      pattern->color2 = colour("Color2");
      if (pattern->numOfColors == 3) pattern->color3 = colour("Color3");
    }
    pattern->id = reader.Int(element, "id");
    // A new pattern starts with the values of the first fabric in the list, so the fabric catalog
    // must have been read and must not be empty.
    pattern->detailMap->SetValues(*RequireAt(GV::listOfDetailMaps, 0, "the fabric catalog"));
    pattern->startTile = reader.ChildNumber(element, "TextureTile");
    pattern->nameOfChannelMap = reader.ChildText(element, "NameOfChannelMap");
    AddToCatalog(GV::listOfPatterns, GV::dicOfPatterns, GV::listOfPatternsWithNative, pattern);
  });
}

void Parser::ParseAccesories(const std::string& nameOfFile) {
  const CatalogReader reader(nameOfFile);
  const pugi::xml_node root = reader.root();
  reader.ForEach(reader.Child(root, "ribbons"), "decoration",
                 [&](pugi::xml_node element) { ReadRibbon(reader, element); });
  // Here the start colour is an id, turned into text once because the dictionary has text keys.
  const std::string rhinestoneColor = std::to_string(GV::startColorOfRhinestones);
  reader.ForEach(reader.Child(root, "rhinestones"), "decoration",
                 [&](pugi::xml_node element) { ReadRhinestone(reader, element, rhinestoneColor); });
}

std::shared_ptr<engine::Material> Parser::FindMaterial(
    const std::vector<std::shared_ptr<engine::Material>>& listOfMaterials) {
  std::shared_ptr<engine::Material> found;
  for (const auto& material : listOfMaterials) {
    // Empty slots are skipped because the name is read through the pointer.
    if (!material) continue;
    const std::string& name = material->name();
    if (name == "Belt" || name == "Bottom" || name == "LeftSleeve" || name == "RightSleeve" || name == "Top") {
      // The loop goes on after a match, so with "Top" followed by "Belt" the result is "Belt".
      found = material;
    }
  }
  return found;
}

std::string Parser::GetDataPath(bool fromResources) {
  engine::Engine& engine = CurrentEngine();
  return (fromResources ? engine.resources().root() : engine.data().folder()).string();
}

XmlRootElement Parser::GetRootXElementFromFile(const std::string& nameOfFIle, bool fromResources) {
  std::string error;
  // Both branches fill this document and the error text, so one check after them covers a
  // malformed file from either source.
  std::unique_ptr<pugi::xml_document> document;
  if (fromResources) {
    const auto asset = CurrentEngine().resources().Load<engine::TextAsset>(nameOfFIle);
    if (!asset) throw std::runtime_error("resource \"" + nameOfFIle + "\" is missing");
    document = engine::ParseXml(asset->text, nameOfFIle, &error);
  } else {
    const auto text = CurrentEngine().data().ReadText(nameOfFIle + ".xml");
    if (!text) throw std::runtime_error("file \"" + nameOfFIle + ".xml\" cannot be read");
    document = engine::ParseXml(*text, nameOfFIle + ".xml", &error);
  }
  if (!document) throw std::runtime_error(error);
  // The document travels with the result because pugixml nodes are valid only while their document
  // exists.
  return {std::shared_ptr<pugi::xml_document>(std::move(document))};
}

engine::Vector4 Parser::ColorToVec4(const engine::Color& col) { return {col.r, col.g, col.b, col.a}; }

engine::Color Parser::Vec4ToColor(const engine::Vector4& vec) { return {vec.x, vec.y, vec.z, vec.w}; }

engine::Vector4 Parser::QuaternionToVector4(const engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

float Parser::Angle360(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& n) {
  const float a = engine::Angle(v1, v2);
  // The angle itself has no direction; its sign comes from whether the cross product points along
  // n or against it. Opposite vectors have a zero cross product, count as positive and give 180.
  const float s = glm::dot(n, glm::cross(v1, v2)) >= 0 ? 1.0f : -1.0f;
  const float r = a * s;
  // With n along z, going from x to y gives 90 and stays, while going from y to x gives -90 and
  // becomes 270. Zero is shifted as well, so callers never receive 0.
  return r <= 0 ? r + 360 : r;
}

}  // namespace game
