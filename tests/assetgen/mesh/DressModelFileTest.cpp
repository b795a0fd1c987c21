// Every name the dress and accessory catalogs give has its scene object in the
// generated model file, with the material the catalog loader looks for, and its
// baked textures in the resource folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace assetgen {
namespace {

const std::filesystem::path kResources = ATELIER_RESOURCES_DIR;

// Loads the generated glTF file once and answers questions about its nodes. Nodes, meshes and
// materials refer to each other by index into the document's arrays, so a node is passed around
// here as a plain int.
class ModelFile {
 public:
  ModelFile() {
    std::ifstream in(kResources / "Models" / "Dress.gltf");
    // The parser throws on an empty or unreadable stream, so a missing model file ends the test
    // right here.
    document_ = nlohmann::json::parse(in);
  }

  /// The node at a path of names from the scene's root, or -1.
  int Find(const std::vector<std::string>& path) const {
    // The search goes down one level per name, starting from the root nodes of the first scene. An
    // empty path gives -1.
    std::vector<int> candidates = document_["scenes"][0]["nodes"].get<std::vector<int>>();
    int found = -1;
    for (const std::string& name : path) {
      found = -1;
      for (int node : candidates) {
        // Names are compared only among the current candidates, so the same name may occur
        // elsewhere in the tree. If two siblings share it, the later one is taken. Every node
        // compared must have a name, since the const operator[] requires the key to exist.
        if (document_["nodes"][node]["name"] == name) found = node;
      }
      if (found < 0) return -1;
      // A node without children gives an empty list, so a path that goes on below it ends in -1.
      candidates = document_["nodes"][found].value("children", std::vector<int>{});
    }
    return found;
  }

  // Accepts the -1 of a failed Find, so callers can pass its result straight in.
  bool HasMesh(int node) const { return node >= 0 && document_["nodes"][node].contains("mesh"); }
  bool IsSkinned(int node) const { return HasMesh(node) && document_["nodes"][node].contains("skin"); }

  // Follows node, mesh, first primitive and material to the name. The node must have a mesh, so
  // check with HasMesh or IsSkinned first.
  std::string MaterialOf(int node) const {
    const int mesh = document_["nodes"][node]["mesh"];
    const int material = document_["meshes"][mesh]["primitives"][0]["material"];
    return document_["materials"][material]["name"];
  }

 private:
  nlohmann::json document_;
};

// The caller owns the document because the returned node is only a handle into it and must not
// outlive it. If the file is missing the node is null, and its children are null too.
pugi::xml_node CatalogRoot(pugi::xml_document& document, const char* name) {
  const auto result = document.load_file((kResources / "XML" / name).c_str());
  EXPECT_TRUE(result) << name << ": " << result.description();
  return document.first_child();
}

// A missing attribute reads as an empty string, so the check then looks for a file called just
// ".png".
void ExpectTextures(const std::string& owner, const pugi::xml_node& entry) {
  EXPECT_TRUE(std::filesystem::exists(kResources / "Textures/NormalMaps" / (entry.attribute("NormalMap").as_string() + std::string(".png"))))
      << owner << " normal map";
  EXPECT_TRUE(std::filesystem::exists(kResources / "Textures/AmbientOcclusion" / (entry.attribute("AOMap").as_string() + std::string(".png"))))
      << owner << " occlusion map";
}

struct Section {
  const char* name;
  // Sleeves need two names, because the left and right groups both sit under DressSleeves.
  std::vector<std::string> partPath;  // under Model/RotationHolder/Dress
  const char* material;
  bool thumbIsStyle;  // sleeves share the thumbnail named before the "_"
};

TEST(DressModelFile, EveryModelsCatalogPartHasItsNodesMaterialAndMaps) {
  const ModelFile model;
  pugi::xml_document document;
  const pugi::xml_node root = CatalogRoot(document, "Models.xml");
  const std::vector<Section> sections = {
      {"dressBottoms", {"DressBottoms"}, "Bottom", false},
      {"dressBelts", {"DressBelts"}, "Belt", false},
      {"dressLeftSleeves", {"DressSleeves", "DressLeftSleeves"}, "LeftSleeve", true},
      {"dressRightSleeves", {"DressSleeves", "DressRightSleeves"}, "RightSleeve", true},
      {"dressTops", {"DressTops"}, "Top", false},
  };
  for (const Section& section : sections) {
    const pugi::xml_node entries = root.child(section.name);
    ASSERT_TRUE(entries) << section.name;
    for (const pugi::xml_node& entry : entries.children("model")) {
      const std::string name = entry.attribute("name").as_string();
      std::vector<std::string> path = {"Model", "RotationHolder", "Dress"};
      path.insert(path.end(), section.partPath.begin(), section.partPath.end());
      path.push_back(name);
      const int part = model.Find(path);
      // Must stop the test on failure, since MaterialOf below would index the nodes with -1.
      ASSERT_TRUE(model.IsSkinned(part)) << name << " has no skinned mesh";
      EXPECT_EQ(model.MaterialOf(part), section.material) << name;
      const std::string thumbHolder = section.thumbIsStyle ? "DressSleeves" : section.partPath.front();
      // A sleeve named "A_B" uses the thumbnail "A", which both sides share. Without an
      // underscore, find returns npos and substr keeps the whole name.
      const std::string thumbName = section.thumbIsStyle ? name.substr(0, name.find('_')) : name;
      EXPECT_TRUE(model.HasMesh(model.Find({"Model", "ThumbDress", thumbHolder, thumbName}))) << name << " thumbnail";
      ExpectTextures(name, entry);
    }
  }
}

TEST(DressModelFile, SleeveRulesNameTopsOfTheModelsCatalog) {
  pugi::xml_document modelsDocument, rulesDocument;
  const pugi::xml_node tops = CatalogRoot(modelsDocument, "Models.xml").child("dressTops");
  const pugi::xml_node rules = CatalogRoot(rulesDocument, "DressTops.xml");
  int oneSided = 0;
  for (const pugi::xml_node& rule : rules.children("dressTops")) {
    const std::string name = rule.attribute("name").as_string();
    // The search returns a null node, which counts as false, when no model has this name.
    EXPECT_TRUE(tops.find_child_by_attribute("model", "name", name.c_str())) << name;
    // Adds 1 only when the two flags differ; a top with both sleeves or with neither adds 0.
    oneSided += rule.attribute("hasLeftSleeves").as_bool() != rule.attribute("hasRightSleeves").as_bool() ? 1 : 0;
  }
  EXPECT_EQ(oneSided, 1) << "the one-shouldered top takes a sleeve on one side only";
}

TEST(DressModelFile, EveryAccessoryHasTemplateModelThumbnailAndRibbonMaps) {
  const ModelFile model;
  pugi::xml_document document;
  const pugi::xml_node root = CatalogRoot(document, "Accessories.xml");
  for (const char* section : {"ribbons", "rhinestones"}) {
    // Without this check a missing section would give an empty loop, and the test would pass
    // having looked at nothing.
    ASSERT_TRUE(root.child(section)) << section;
    for (const pugi::xml_node& entry : root.child(section).children("decoration")) {
      const std::string name = entry.attribute("name").as_string();
      // The template's mesh sits on a child called "Model" below the decoration's own node, while
      // the thumbnail's mesh is on the named node itself.
      EXPECT_TRUE(model.HasMesh(model.Find({"Model", "Decorations", name, "Model"}))) << name << " template";
      EXPECT_TRUE(model.HasMesh(model.Find({"Model", "ThumbDecorations", name}))) << name << " thumbnail";
      // The section is a char pointer, so it is wrapped in a string to compare the text and not
      // the address.
      if (std::string(section) == "ribbons") ExpectTextures(name, entry);
    }
  }
}

}  // namespace
}  // namespace assetgen
