/*
 * Switches a catalog part on and off in the scene and manages the surface it is drawn with. Show()
 * and Hide() toggle renderer and collider, and Hide() also clears the accessories placed on the
 * part from the design and the scene. Surface changes are copied into the record's own Pattern by
 * SetRefToDressMaterial(), which then tints a rhinestone or queues the Pattern for drawing. The
 * part's maps must be loaded with LoadTextures_AO_N() before a surface is built from them.
 */
#include "game/model/DressParts.h"

#include <stdexcept>

#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/SkinnedCollisionHelper.h"
#include "game/model/links/TextureQueueLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace game {
namespace {

engine::SkinnedMeshRenderer& RequireSkinnedRenderer(engine::GameObject* model, const std::string& name) {
  auto* renderer = model ? model->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  if (!renderer) throw std::runtime_error("dress part '" + name + "' has no skinned mesh renderer");
  return *renderer;
}

}  // namespace

// This record starts with an empty accessory list, while the constructor below leaves the list
// absent. Both create a Pattern of their own, so records do not share one surface object.
DressParts::DressParts() : refToDressMat(std::make_shared<Pattern>()), listOfAccessories(std::in_place) {}

DressParts::DressParts(int id, std::string name, engine::GameObject* model, engine::GameObject* thumbModel,
                       std::shared_ptr<engine::Material> material)
    : id(id),
      name(std::move(name)),
      refToModel(model),
      refToThumbModel(thumbModel),
      refToMaterial(std::move(material)),
      refToDressMat(std::make_shared<Pattern>()) {}

void DressParts::Show() {
  // Checked before `show` is set, so a part without a renderer throws and stays marked as it was.
  engine::SkinnedMeshRenderer& renderer = RequireSkinnedRenderer(refToModel, name);
  show = true;
  auto* helper = refToModel->GetComponent<SkinnedCollisionHelper>();
  if (!helper) helper = refToModel->AddComponent<SkinnedCollisionHelper>();
  auto* collider = refToModel->GetComponent<engine::MeshCollider>();
  // Hiding only disables the collider, so a part shown again finds its old one here and no second
  // is added.
  if (!collider) {
    collider = refToModel->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(renderer.sharedMesh());
  }
  collider->SetEnabled(true);
  // An existing collider may hold a shape from before the part was hidden, so a rebuild is
  // requested each time.
  helper->forceUpdate = true;
  renderer.SetEnabled(true);
}

void DressParts::Hide() {
  // A part that is already hidden may still list accessories (placed while it was shown,
  // or put on it by a design): they go with it either way, so no list outlives its objects.
  RemovePlacedAccessories();
  // Components are touched only on the change from shown to hidden; a repeated call just drops
  // accessories.
  if (!show) return;
  show = false;
  if (!refToModel) return;
  if (auto* renderer = refToModel->GetComponent<engine::SkinnedMeshRenderer>()) renderer->SetEnabled(false);
  if (auto* collider = refToModel->GetComponent<engine::MeshCollider>()) collider->SetEnabled(false);
}

void DressParts::RemovePlacedAccessories() {
  if (!listOfAccessories || listOfAccessories->empty()) return;
  Dress* dress = GlobalVariables::dress.get();
  // `listOfAccessories` keeps the records alive through the loop, even after the design's two
  // collections have let go of them.
  for (const auto& accessory : *listOfAccessories) {
    if (accessory->refToModel && dress) {
      // The name belongs to the scene object, so both lookups must be done before Destroy() below.
      const std::string& objectName = accessory->refToModel->name();
      const int index = dress->ReturnIndexForAccessories(objectName);
      if (index >= 0) dress->lisOfAccessories.erase(dress->lisOfAccessories.begin() + index);
      dress->RemoveFromList(objectName);
    }
    // Rhinestones are coloured through the material and get no queued textures of their own, so
    // they are passed over.
    if (!accessory->isRhinestone()) accessory->ReleaseGeneratedTextures();
    if (accessory->refToModel) accessory->refToModel->scene().Destroy(*accessory->refToModel);
  }
  listOfAccessories->clear();
}

void DressParts::LoadTextures_AO_N() {
  normalMap = DrawnOnly(LoadTexture(NormalMapPath()));
  ambientOcclusionMap = DrawnOnly(LoadTexture(AmbientOcclusionMapPath()));
}

std::string DressParts::NormalMapPath() const { return "Textures/NormalMaps/" + nameOfNormalMap; }

std::string DressParts::AmbientOcclusionMapPath() const {
  return "Textures/AmbientOcclusion/" + nameOfAmbientOcclusionMap;
}

void DressParts::ResetMaterial() {
  Pattern p;
  // `at` throws on a start id outside its catalog; the three lookups come before the record is
  // changed.
  p.SetValues(*GlobalVariables::listOfPatterns.at(std::size_t(GlobalVariables::startPatternId)));
  p.detailMap->SetValues(*GlobalVariables::listOfDetailMaps.at(std::size_t(GlobalVariables::startDetailMaterial)));
  const auto& startColor = GlobalVariables::listOfColors.at(std::size_t(GlobalVariables::startColorId));
  // The three slots share one colour object, so a fresh part reports the same colour id for red,
  // green and blue.
  p.color1 = p.color2 = p.color3 = startColor;
  p.LoadTextures();
  LoadTextures_AO_N();
  p.ambientOcclusionMap = ambientOcclusionMap;
  p.idOfAccessory = -1;
  p.normalMap = normalMap;
  p.material = refToMaterial;
  refToDressMat->SetValues(p);
}

void DressParts::SetRefToDressMaterial(const Pattern& mat) {
  refToDressMat->SetValues(mat);
  // The branch depends on the accessory being edited, not on this record: while a rhinestone is
  // selected the call only tints and returns before the queue.
  const auto& current = GlobalVariables::currentAccessories;
  if (current && current->isRhinestone()) {
    if (!refToMaterial || !mat.color1) throw std::runtime_error("rhinestone '" + name + "' has no material or colour");
    refToMaterial->SetColor("_BaseColor", mat.color1->color);
    return;
  }
  // The copied settings may carry these flags from earlier work. They are cleared before queueing
  // because the queue receives this same Pattern object, not a copy.
  refToDressMat->removeDiffuse = false;
  refToDressMat->removeNormal = false;
  refToDressMat->setPropToDiffuse = false;
  RequireController<TextureQueueLink>().QueueTextureWork(refToDressMat);
}

void DressParts::MatchMaterialAndPatternWith(const DressParts& part) {
  Pattern p;
  p.SetValues(*part.refToDressMat);
  // Without these three lines the part would take over the other part's maps and material.
  // aoIntensity is not among them and comes with the copied surface.
  p.ambientOcclusionMap = ambientOcclusionMap;
  p.material = refToMaterial;
  p.normalMap = normalMap;
  SetRefToDressMaterial(p);
}

}  // namespace game
