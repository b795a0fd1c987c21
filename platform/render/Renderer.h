#pragma once
// Base of the components that draw geometry: the material slots (one per sub-mesh) and
// the renderer's place in its engine's render lists while it is enabled on an active
// object. Drawing itself is the RenderSystem's.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class Material;
class Mesh;

class Renderer : public Component {
 public:
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// The first slot's material, or nullptr.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Puts `material` into the first slot.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own copies of its materials, made on first use, so that changes
  /// through them affect this renderer only.
  const std::vector<std::shared_ptr<Material>>& materials();
  /// The own copy of the first slot's material, or nullptr when there is no slot.
  Material* material();

  /// The geometry drawn this frame, or nullptr for nothing.
  virtual std::shared_ptr<const Mesh> drawnMesh() const = 0;
  /// Where the drawn mesh's coordinates are placed in the world (the object's transform).
  virtual Matrix4x4 drawMatrix() const;

  /// Reads "materials": a list of material descriptions or a library path (MaterialLibrary.h).
  void Configure(const ComponentSettings& settings) override;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  Renderer() = default;
  /// The copy shares the original's materials; it makes its own copies when asked.
  Renderer(const Renderer& other);

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsMaterials_ = false;
};

}  // namespace engine
