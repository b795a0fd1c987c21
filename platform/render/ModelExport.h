#pragma once
// Turns what renderers draw into a glTF model to hand out (GltfModelWriter.h). Each added
// renderer becomes one root node with one mesh, a primitive per sub-mesh and a material
// per slot. A skinned renderer goes in posed, as static geometry already in the model's
// coordinates (no skin); any other keeps its own mesh, and its place becomes the node's
// position, rotation and scale. A material keeps what a glTF viewer can show: the base
// colour (its colour, linear, times the main texture with that texture's tiling), the
// normal map, the occlusion map with its strength, a roughness from the glossiness, and
// two sides for the cull-off shaders. Textures become PNG pictures, one per texture; the
// pixels of a texture that dropped its own after upload come from `droppedPixels`.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/GltfModelWriter.h"
#include "platform/storage/Image.h"
#include "platform/storage/ModelAsset.h"

namespace engine {

class Material;
class Mesh;
class Renderer;
class Texture2D;

class ModelExport {
 public:
  /// Reads the pixels of a texture that keeps them on the GPU only (RenderSystem::ReadTexture).
  using PixelSource = std::function<Image(const std::shared_ptr<const Texture2D>&)>;

  /// `worldToModel` takes world coordinates into the model's: its origin, axes and unit.
  explicit ModelExport(const Matrix4x4& worldToModel, PixelSource droppedPixels = {})
      : worldToModel_(worldToModel), droppedPixels_(std::move(droppedPixels)) {}

  /// Adds what `renderer` draws now as the root node `name`; a renderer drawing nothing adds nothing.
  void Add(const std::string& name, const Renderer& renderer);

  const ModelAsset& model() const { return model_; }
  const std::vector<ModelImage>& images() const { return images_; }
  /// The model as GLB bytes; empty with `error` when a picture or the file could not be made.
  std::vector<std::uint8_t> EncodeGlb(std::string* error = nullptr) const;

 private:
  /// A material as exported, and how its primitives lay out their texture coordinates.
  struct Look {
    int material = -1;
    Vector2 scale{1, 1};  // the base colour's tiling, put into set 0
    Vector2 offset{0, 0};
    bool mapsReadSetOne = false;  // the maps then read the untiled coordinates as set 1
    bool textured = false;        // texture coordinates are only written for a textured look
    bool normalMapped = false;    // and tangents only for a normal map
  };
  static ModelPrimitive MakePrimitive(const Mesh& mesh, std::size_t subMesh, const Matrix4x4& toModel,
                                      const Look& look);
  Look AddMaterial(const Material* material, const std::string& fallbackName);
  /// The picture's name: the texture's own (or the node's) with the slot's role.
  std::string AddImage(const std::shared_ptr<Texture2D>& texture, const std::string& nodeName, const char* role);

  Matrix4x4 worldToModel_;
  PixelSource droppedPixels_;
  ModelAsset model_;
  std::vector<ModelImage> images_;
  std::map<std::uint64_t, std::string> imageByTexture_;
  std::string imageError_;
};

}  // namespace engine
