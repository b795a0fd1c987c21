#pragma once
// Assembles a glTF 2.0 file: a node tree with names, meshes with one primitive each,
// named materials and a skin, written as a .gltf with its .bin beside it. Everything
// is stored in insertion order, so the same calls always give the same bytes.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mesh/Mesh.h"

namespace assetgen {

struct MaterialLook {
  glm::vec4 baseColor{1.0f};
  float metallic = 0.0f;
  float roughness = 0.8f;
};

class GltfBuilder {
 public:
  /// Adds a node under parent (-1: a root of the scene) and returns its index.
  int AddNode(const std::string& name, int parent, const glm::vec3& translation = glm::vec3(0.0f));
  /// Returns the material of that name, adding it with the given look the first time.
  int Material(const std::string& name, const MaterialLook& look);
  int AddMesh(const std::string& name, const Mesh& mesh, int material);
  /// Gives a node a mesh, skinned when skin >= 0.
  void SetMesh(int node, int mesh, int skin = -1);
  /// A skin over joint nodes whose bind pose puts them at the given world positions.
  int AddSkin(const std::string& name, const std::vector<int>& jointNodes, const std::vector<glm::vec3>& jointPositions);

  /// Writes path (.gltf) and the binary buffer beside it (same stem, .bin).
  void Write(const std::filesystem::path& path) const;

 private:
  int AddAccessor(const void* data, std::size_t count, int componentType, const char* type, std::size_t elementSize,
                  int target, nlohmann::ordered_json extra = nlohmann::ordered_json::object());

  std::vector<nlohmann::ordered_json> nodes_;
  std::vector<std::vector<int>> children_;
  std::vector<int> roots_;
  std::vector<nlohmann::ordered_json> meshes_;
  std::vector<nlohmann::ordered_json> materials_;
  std::map<std::string, int> materialByName_;
  std::vector<nlohmann::ordered_json> skins_;
  std::vector<nlohmann::ordered_json> accessors_;
  std::vector<nlohmann::ordered_json> bufferViews_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace assetgen
