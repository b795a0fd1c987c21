// The generated model stays within its triangle budget, part by part, so the start
// design draws quickly in software rendering and on phones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace assetgen {
namespace {

const std::filesystem::path kResources = ATELIER_RESOURCES_DIR;

class ModelTriangles {
 public:
  ModelTriangles() {
    std::ifstream in(kResources / "Models" / "Dress.gltf");
    document_ = nlohmann::json::parse(in);
    for (int root : document_["scenes"][0]["nodes"]) Collect(root, "");
  }

  /// Triangle count of every node with a mesh, by its path of names.
  const std::map<std::string, std::size_t>& ByPath() const { return triangles_; }

 private:
  void Collect(int node, const std::string& parent) {
    const nlohmann::json& entry = document_["nodes"][node];
    const std::string path = parent.empty() ? entry["name"].get<std::string>() : parent + "/" + entry["name"].get<std::string>();
    if (entry.contains("mesh")) {
      std::size_t count = 0;
      for (const auto& primitive : document_["meshes"][entry["mesh"].get<int>()]["primitives"]) {
        count += document_["accessors"][primitive["indices"].get<int>()]["count"].get<std::size_t>() / 3;
      }
      triangles_[path] = count;
    }
    for (int child : entry.value("children", std::vector<int>{})) Collect(child, path);
  }

  nlohmann::json document_;
  std::map<std::string, std::size_t> triangles_;
};

struct Budget {
  const char* pathPart;  // the first budget whose part occurs in a node's path applies
  std::size_t triangles;
};

// The accessory a path lies under ("Model/Decorations/Bow/Model" gives "Bow"), or "".
std::string AccessoryOf(const std::string& path) {
  const std::string holder = "Decorations/";
  const std::size_t at = path.find(holder);
  if (at == std::string::npos) return "";
  const std::size_t start = at + holder.size();
  return path.substr(start, path.find('/', start) - start);
}

// Gems are told from ribbons by the rhinestone section of the accessory catalog.
std::size_t BudgetOf(const std::string& path, const pugi::xml_node& rhinestones) {
  static const Budget kBudgets[] = {
      {"/Mannequin", 24000}, {"/SkirtBallGown", 12000}, {"/DressTops/", 6000}, {"/DressBottoms/", 8000},
      {"/DressBelts/", 3000}, {"Sleeves/", 4000},        {"Decorations/", 1500},
  };
  const std::string accessory = AccessoryOf(path);
  if (!accessory.empty() && rhinestones.find_child_by_attribute("decoration", "name", accessory.c_str())) return 400;
  for (const Budget& budget : kBudgets) {
    if (path.find(budget.pathPart) != std::string::npos) return budget.triangles;
  }
  return 0;
}

TEST(TriangleBudget, EveryMeshOfTheModelStaysWithinItsPartsBudget) {
  pugi::xml_document catalog;
  ASSERT_TRUE(catalog.load_file((kResources / "XML" / "Accessories.xml").c_str()));
  const pugi::xml_node rhinestones = catalog.first_child().child("rhinestones");
  ASSERT_TRUE(rhinestones);
  const ModelTriangles model;
  ASSERT_GT(model.ByPath().size(), 100u) << "the model lists its parts, thumbnails and accessories";
  for (const auto& [path, triangles] : model.ByPath()) {
    const std::size_t budget = BudgetOf(path, rhinestones);
    ASSERT_GT(budget, 0u) << path << " has no budget";
    EXPECT_LE(triangles, budget) << path;
  }
}

}  // namespace
}  // namespace assetgen
