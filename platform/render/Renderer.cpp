/*
 * Holds a renderer's material slots, which start out shared and are swapped for private copies on
 * the first call to materials() or material(). One flag tells which kind the slots hold, and both
 * setters clear it. Enabling and disabling only enter the renderer in its engine's render lists
 * and take it out again.
 */
#include "platform/render/Renderer.h"

#include "platform/core/ComponentSettings.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderLists.h"

namespace engine {

// ownsMaterials_ keeps its default of false here, so the new renderer clones the slots on first
// use even when the original already had its own copies.
Renderer::Renderer(const Renderer& other) : Component(other), materials_(other.materials_) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownsMaterials_ = false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(material);
  // The flag covers all slots, so the next materials() call clones the untouched ones again too.
  ownsMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!ownsMaterials_) {
    for (auto& slot : materials_) {
      if (slot) slot = std::make_shared<Material>(*slot);
    }
    ownsMaterials_ = true;
  }
  return materials_;
}

Material* Renderer::material() {
  const auto& own = materials();
  return own.empty() ? nullptr : own[0].get();
}

void Renderer::Configure(const ComponentSettings& settings) {
  if (settings.Has("materials")) SetSharedMaterials(ReadMaterials(settings, settings.json().at("materials")));
}

Matrix4x4 Renderer::drawMatrix() const { return transform().localToWorldMatrix(); }

void Renderer::OnEnable() { RenderLists::Of(engine()).Add(*this); }
void Renderer::OnDisable() { RenderLists::Of(engine()).Remove(*this); }

}  // namespace engine
