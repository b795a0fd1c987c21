/*
 * Keeps the record of a ribbon or rhinestone in step with its scene object and eases that object
 * back while stopMove is set. The single-value setters end in UpdateDescription(), which files the
 * record under the object's name in the global design. The SetLast... methods read the transforms,
 * pass the reading through Record() and, if it was accepted, on to a setter. During a return,
 * Record() leaves filled histories alone and the ReturnToModelLast... methods, one step per call,
 * move towards the back entry of their history. The scale step ends the return by clearing
 * stopMove.
 */
#include "game/model/Accessories.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Pattern.h"
#include "game/model/links/OverlapDetectorLink.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

// Easing covers only a fraction of the remaining gap per step and may never land exactly, so the
// return steps stop within these tolerances.
constexpr float kPositionTolerance = 0.0002f;
constexpr float kRotationTolerance = 0.01f;
constexpr float kScaleTolerance = 0.02f;
constexpr float kAngleTolerance = 0.02f;
constexpr float kReturnSpeed = 10;

engine::Vector4 AsVector(const engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

std::shared_ptr<engine::Material> ModelMaterial(const engine::GameObject* accessory) {
  engine::GameObject* model = accessory ? accessory->Find("Model") : nullptr;
  auto* renderer = model ? model->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) throw std::runtime_error("accessory object has no \"Model\" renderer");
  return renderer->sharedMaterial();
}

}  // namespace

// The counter is raised before it is read: with the counter at 7 the record gets 8. Catalog
// entries draw from the same counter.
Accessories::Accessories() : maxUndo(30) { instantiateId = ++GlobalVariables::id; }

Accessories::Accessories(int id, std::string name, engine::GameObject* obj, engine::GameObject* refToThumbModel,
                         std::shared_ptr<engine::Material> mat)
    : DressParts(id, std::move(name), obj, refToThumbModel, std::move(mat)) {
  instantiateId = ++GlobalVariables::id;
}

void Accessories::SetPosition(const engine::Vector3& value) {
  positionValue = value;
  UpdateDescription();
}

void Accessories::SetRotationZ(float value) {
  rotationZValue = value;
  UpdateDescription();
}

void Accessories::SetScale(float value) {
  scaleValue = value;
  UpdateDescription();
}

void Accessories::SetRotationForLerping(const engine::Quaternion& value) {
  rotationForLerpingValue = value;
  UpdateDescription();
}

void Accessories::SetIsRhinestone(bool value) {
  isRhinestoneValue = value;
  isDressPart = false;
  UpdateDescription();
}

// The histories, maxUndo and instantiateId are not copied, so this record keeps its own undo
// state.
void Accessories::SetValues(const Accessories& acc) {
  id = acc.id;
  localEulerAngles = acc.localEulerAngles;
  name = acc.name;
  refToModel = acc.refToModel;
  if (acc.listOfAccessories && !acc.listOfAccessories->empty()) {
    if (!listOfAccessories) listOfAccessories.emplace();
    // Appends instead of replacing: a list of 2 that takes a list of 3 ends with 5 entries.
    listOfAccessories->insert(listOfAccessories->end(), acc.listOfAccessories->begin(), acc.listOfAccessories->end());
  }
  placedOnDressPart = acc.placedOnDressPart;
  refToDressMat->SetValues(*acc.refToDressMat);
  // Read from the renderer of the source's object, not from acc.refToMaterial. Without such a
  // renderer this throws, with the fields above already copied.
  refToMaterial = ModelMaterial(acc.refToModel);
  isRhinestoneValue = acc.isRhinestoneValue;
  positionValue = acc.positionValue;
  rotationZValue = acc.rotationZValue;
  scaleValue = acc.scaleValue;
  stopMove = false;
  rotationForLerpingValue = acc.rotationForLerpingValue;
  collidedWith.clear();
  ambientOcclusionMap = acc.ambientOcclusionMap;
  normalMap = acc.normalMap;
}

void Accessories::SetValuesForInstantiate(const Accessories& acc) {
  instantiateId = acc.instantiateId;
  SetValues(acc);
}

void Accessories::SetDressMaterial(const Pattern& dm) {
  refToDressMat->SetValues(dm);
  UpdateDescription();
}

// The pattern is handed to itself, so what counts is the second half of SetRefToDressMaterial():
// tinting or queueing again.
void Accessories::SetMaterial() { SetRefToDressMaterial(*refToDressMat); }

void Accessories::SetModel(engine::GameObject& model) {
  engine::GameObject* source = model.Find("Model");
  auto* sourceRenderer = source ? source->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!sourceRenderer) throw std::runtime_error("'" + model.name() + "' has no \"Model\" mesh renderer");
  engine::GameObject& own = ModelChild();
  auto* renderer = own.GetComponent<engine::MeshRenderer>();
  auto* collider = own.GetComponent<engine::MeshCollider>();
  // Both objects are checked before anything changes, so a throw leaves the old mesh in place.
  // Renderer and collider then take the same mesh, which keeps the touchable shape equal to the
  // visible one.
  if (!renderer || !collider) throw std::runtime_error("'" + name + "' has no \"Model\" mesh and collider");
  renderer->SetSharedMesh(sourceRenderer->sharedMesh());
  collider->SetSharedMesh(sourceRenderer->sharedMesh());
  refToMaterial = renderer->sharedMaterial();
  UpdateDescription();
}

void Accessories::UpdateDescription() {
  engine::GameObject* model = refToModel ? refToModel->Find("Model") : nullptr;
  auto* description = model ? model->GetComponent<OverlapDetectorLink>() : nullptr;
  // Records whose object is absent or has no accessory detector are left unregistered, so setters
  // can be called on them without effect on the design.
  if (!description || !description->HasAccessoryKind()) return;
  const std::string& key = refToModel->name();
  Dress& dress = *GlobalVariables::dress;
  dress.RemoveFromList(key);
  description->SetAccessories(*this);
  // shared_from_this() throws unless a shared_ptr owns the record, so a registered accessory must
  // not live on the stack.
  dress.dicOfAccessories[key] = shared_from_this();
}

void Accessories::ReleaseGeneratedTextures() {
  if (!refToMaterial) return;
  for (const char* property : {"_BumpMap", "_MainTex", "_OcclusionMap"}) {
    if (!refToMaterial->GetTexture(property)) continue;
    refToMaterial->SetTexture(property, nullptr);
    // The string_view makes this a comparison of text; two plain char pointers would be compared
    // by address.
    if (std::string_view(property) == "_OcclusionMap") ambientOcclusionMap.reset();
  }
  // Comes after the material has dropped its textures, since an asset still referenced would not
  // count as unused.
  UnloadUnusedAssets();
}

template <class T>
bool Accessories::Record(std::vector<T>& history, const T& value) {
  // During a return the history must keep its target, so nothing is added; an empty history still
  // accepts a first entry.
  if (stopMove && !history.empty()) return false;
  // Makes room before the insert, so the length never passes maxUndo: at 30 entries one is dropped
  // and one added. With maxUndo 0 the list still holds one entry.
  if (int(history.size()) >= maxUndo && !history.empty()) history.pop_back();
  ShiftRight(history, 1);
  history.insert(history.begin(), value);
  return true;
}

void Accessories::SetLastPosition() {
  const engine::Vector3 current = refToModel->transform().localPosition();
  if (Record(historyOfPosition, current)) SetPosition(current);
  // Updated even when Record() refused the reading, so the count follows the list.
  numOfUndosForPosition = int(historyOfPosition.size());
}

void Accessories::SetLastGlobalRotation() {
  const engine::Quaternion current = refToModel->transform().localRotation();
  if (Record(historyOfRotationForLerping, current)) SetRotationForLerping(current);
}

void Accessories::SetLastRotation() {
  const float current = ModelChild().transform().localEulerAngles().z;
  if (Record(historyOfRotationZ, current)) SetRotationZ(current);
}

void Accessories::SetLastScale() {
  const float current = ModelChild().transform().localScale().x;
  if (Record(historyOfScale, current)) SetScale(current);
}

bool Accessories::ReturnToModelLastPosition() {
  if (!stopMove) return true;
  if (historyOfPosition.empty()) return false;
  // Copied by value because the next line replaces the list that holds it. Afterwards the target
  // is the only entry, so repeated steps aim at the same point.
  const engine::Vector3 target = historyOfPosition.back();
  historyOfPosition = {target};
  engine::Transform& t = refToModel->transform();
  if (glm::distance(t.localPosition(), target) <= kPositionTolerance) return true;
  t.SetLocalPosition(engine::Lerp(t.localPosition(), target, ReturnFactor()));
  return false;
}

bool Accessories::ReturnToModelLastGlobalRot() {
  if (!stopMove) return true;
  // Two entries are needed, the latest reading and one to go back to; with fewer the step reports
  // unfinished and moves nothing.
  if (historyOfRotationForLerping.size() < 2) return false;
  const engine::Quaternion target = historyOfRotationForLerping.back();
  engine::Transform& t = refToModel->transform();
  if (glm::distance(AsVector(t.localRotation()), AsVector(target)) <= kRotationTolerance) return true;
  t.SetLocalRotation(engine::Lerp(t.localRotation(), target, ReturnFactor()));
  SetRotationForLerping(t.localRotation());
  return false;
}

bool Accessories::ReturnToModelLastScale() {
  if (!stopMove) return true;
  if (historyOfScale.size() < 2) return false;
  const float s = historyOfScale.back();
  engine::GameObject& model = ModelChild();
  engine::Transform& t = model.transform();
  // The distance spans three equal axes, so a uniform difference d counts as about 1.73 d: the
  // 0.02 limit is met at roughly 0.0115 per axis.
  if (glm::distance(t.localScale(), engine::Vector3(s)) <= kScaleTolerance) {
    if (auto* description = model.GetComponent<OverlapDetectorLink>()) description->ShowOwnLook();
    // Of the four return steps only this one clears the flag. From then on the others return true
    // at once, wherever they have got to.
    stopMove = false;
    return true;
  }
  t.SetLocalScale(engine::Lerp(t.localScale(), engine::Vector3(s), ReturnFactor()));
  SetScale(t.localScale().x);
  return false;
}

bool Accessories::ReturnToModelLastRot() {
  if (!stopMove) return true;
  if (historyOfRotationZ.size() < 2) return false;
  const float target = historyOfRotationZ.back();
  engine::Transform& t = ModelChild().transform();
  const float z = t.localEulerAngles().z;
  if (std::abs(z - target) <= kAngleTolerance) return true;
  // With a factor of 0.2, a turn from 30 towards 10 gives 26, then 22.8. The setter below stores
  // each intermediate angle in the record.
  const float next = engine::Lerp(z, target, ReturnFactor());
  t.SetLocalEulerAngles({0, 0, next});
  SetRotationZ(next);
  return false;
}

// The results are dropped, so the end of the return shows only in stopMove. In the call where the
// scale settles, the turn step after it already sees the flag cleared.
void Accessories::ReturnToModelLastPositionScaleRot() {
  ReturnToModelLastPosition();
  ReturnToModelLastGlobalRot();
  ReturnToModelLastScale();
  ReturnToModelLastRot();
}

// Names match on the text before the first underscore and number on the text after the last. For
// "Bow_3" with children "Bow_1" and "Bow_4" the result is 5; with no match it is 0.
int Accessories::FindMaxId(const std::string& name, const engine::GameObject& parent) {
  const std::string prefix = name.substr(0, name.find('_'));
  int best = -1;
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    const std::string& child = parent.GetChild(i)->name();
    if (child.substr(0, child.find('_')) != prefix) continue;
    const std::string last = child.substr(child.rfind('_') + 1);
    // A matching child must end in a number, because std::stoi throws on other text.
    best = std::max(best, std::stoi(last));
  }
  return best + 1;
}

engine::GameObject& Accessories::ModelChild() const {
  engine::GameObject* model = refToModel ? refToModel->Find("Model") : nullptr;
  if (!model) throw std::runtime_error("accessory '" + name + "' has no \"Model\" child");
  return *model;
}

// A deltaTime of 0.02 gives 0.2, a fifth of the remaining gap per step, which ties the speed to
// time and not to the frame count.
float Accessories::ReturnFactor() { return CurrentEngine().time().deltaTime * kReturnSpeed; }

}  // namespace game
