#pragma once
// Turns the meshes and materials of a glTF model (ModelAsset) into engine meshes and
// materials: one Mesh per glTF mesh, its primitives as sub-meshes, and one Material
// per primitive named as the glTF material. Texture coordinates are turned from the
// model's convention (v = 0 at the top of the image) into ours (v = 0 at the bottom).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Resources;
struct ModelAsset;
struct ModelMaterial;

class ModelMeshBuilder {
 public:
  /// `folder` is the model's resource folder, against which texture names resolve.
  ModelMeshBuilder(const ModelAsset& model, Resources& resources, std::string folder);

  /// The engine mesh of glTF mesh `mesh`, with the bind poses of `skin` (-1: none); made
  /// once per pair and shared by every node that draws it.
  std::shared_ptr<Mesh> MeshOf(int mesh, int skin);
  /// A new material for each primitive of glTF mesh `mesh`, in sub-mesh order.
  std::vector<std::shared_ptr<Material>> MaterialsOf(int mesh);

 private:
  std::shared_ptr<Mesh> Build(int mesh, int skin) const;
  std::shared_ptr<Material> MakeMaterial(const ModelMaterial& source) const;

  const ModelAsset& model_;
  Resources& resources_;
  std::string folder_;
  std::map<std::pair<int, int>, std::shared_ptr<Mesh>> meshes_;
};

}  // namespace engine
