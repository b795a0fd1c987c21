#pragma once
// A glTF 2.0 model read into plain data in our left-handed world (GltfCoordinates.h): the
// node tree, meshes with their vertex streams, skins and materials. No GPU objects; the
// renderer and the colliders build theirs from it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

struct ModelNode {
  std::string name;
  Vector3 position{0};
  Quaternion rotation = kIdentity;
  Vector3 scale{1};
  std::vector<int> children;  // node indices
  int mesh = -1;              // index into meshes, or -1
  int skin = -1;              // index into skins, or -1
};

/// One triangle list with one material. Absent streams are empty; present ones have one entry per vertex.
struct ModelPrimitive {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;  // w = ±1 handedness of the bitangent
  std::vector<Vector2> uv0;
  std::vector<Vector2> uv1;
  std::vector<Color> colors;
  std::vector<std::array<std::uint16_t, 4>> joints;  // indices into the skin's joints
  std::vector<Vector4> weights;
  std::vector<std::uint32_t> indices;  // three per triangle
  int material = -1;                   // index into materials, or -1
  std::string materialName;
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;                       // node indices
  std::vector<Matrix4x4> inverseBindMatrices;    // one per joint
  int skeleton = -1;                             // root node of the skeleton, or -1
};

/// A texture slot names its image by URI, or by the image's name when it has no URI; empty when unused.
struct ModelMaterial {
  std::string name;
  Color baseColorFactor{1};
  float metallicFactor = 1;
  float roughnessFactor = 1;
  bool doubleSided = false;
  float normalScale = 1;
  float occlusionStrength = 1;
  /// The texture coordinate set of the normal and occlusion maps (the base colour reads set 0).
  int mapTexCoord = 0;
  std::string baseColorTexture;
  std::string metallicRoughnessTexture;
  std::string normalTexture;
  std::string occlusionTexture;
  std::string emissiveTexture;
};

struct ModelAsset {
  std::string name;
  std::vector<ModelNode> nodes;
  std::vector<int> rootNodes;  // the default scene's roots
  std::vector<ModelMesh> meshes;
  std::vector<ModelSkin> skins;
  std::vector<ModelMaterial> materials;

  /// Index of the first node with this name, or -1.
  int FindNode(std::string_view nodeName) const;
};

/// Sets the node's position, rotation and scale from an affine matrix without shear.
void DecomposeTrs(const Matrix4x4& matrix, ModelNode& node);

/// Reads a .glb or .gltf file; null with `error` naming the file when it is not a model we can read.
std::shared_ptr<ModelAsset> ReadGltfModel(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
