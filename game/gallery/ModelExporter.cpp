/*
 * Runs one export at a time as a coroutine. `ExportModel` starts `Export`, which waits at frame
 * ends until the material controller's queue is empty and then calls `WriteModel`, which gathers
 * the meshes, encodes them and hands the file over without yielding. `busy_` spans the wait and
 * the write, while `failed_` and `lastFile_` keep the outcome for `DumpState`. The player hears of
 * each stage through `Tell`.
 */
#include "game/gallery/ModelExporter.h"

#include <chrono>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "game/dress/MaterialMenager.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressParts.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Sleeve.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/native/NativeHost.h"
#include "platform/render/ModelExport.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PersistentData.h"

namespace game {
namespace {

constexpr const char* kRotationHolder = "3dScene/Model/RotationHolder";
constexpr const char* kMannequin = "3dScene/Model/RotationHolder/Mannequin";
// The share target that names the file, and the data-folder copy the host reads from.
constexpr const char* kExportTarget = "Export3D";
constexpr const char* kExportFile = "Export3D.glb";

// A null object, one without a renderer and one whose renderer is inactive or disabled all add
// nothing, so callers pass what they have without checking it.
void AddShown(engine::ModelExport& model, const std::string& name, const engine::GameObject* object) {
  const auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
  if (renderer && renderer->isActiveAndEnabled()) model.Add(name, *renderer);
}

// With no `MaterialMenager` in the scene nothing counts as pending; otherwise `Export` would wait
// forever.
bool SurfacesPending() {
  const auto* textures = FindController<MaterialMenager>();
  return textures && !textures->listForGenerateTextures.empty();
}

// The file's frame: "RotationHolder" undone (the turn, the scene scale and its place), then
// half a turn about y, so the model faces +z.
engine::Matrix4x4 WorldToExportedModel() {
  // The product applies from right to left: a world point first goes into the holder's own space
  // and is then turned. The half turn maps (x, y, z) to (-x, y, -z), so a point at z = -1 ends at
  // z = +1.
  const engine::Matrix4x4 halfTurn = glm::rotate(engine::Matrix4x4(1), glm::pi<float>(), engine::vec3::up);
  return halfTurn * RequireSceneObject(kRotationHolder).transform().worldToLocalMatrix();
}

// The mannequin, every shown part and every placed accessory, each by its object's name.
void AddDressedModel(engine::ModelExport& model) {
  AddShown(model, "Mannequin", &RequireSceneObject(kMannequin));
  // The mannequin is already added here, so without a dress it is exported alone.
  if (!GlobalVariables::dress) return;
  const Dress& dress = *GlobalVariables::dress;
  // Plain pointers, good only while `dress` holds its parts. A slot with no part set is null and
  // is skipped in the loop.
  const DressParts* parts[] = {dress.dressTop.get(), dress.dressBottom.get(), dress.belt.get(),
                               dress.sleeveLeft.get(), dress.sleeveRight.get()};
  for (const DressParts* part : parts) {
    if (part && part->refToModel) AddShown(model, part->refToModel->name(), part->refToModel);
  }
  // An accessory's object holds its place on the surface; its "Model" child the turn, size and mesh.
  for (const auto& accessory : dress.lisOfAccessories) {
    if (accessory->refToModel) AddShown(model, accessory->refToModel->name(), accessory->refToModel->Find("Model"));
  }
}

}  // namespace

void ModelExporter::ExportModel() {
  // A second tap is dropped, not queued, even while the first export is still waiting for
  // surfaces.
  if (!busy_) StartCoroutine(Export(), "Export");
}

engine::Routine ModelExporter::Export() {
  busy_ = true;
  Tell(messages::kModelExporting);
  // A surface still being painted would go out half done.
  do {
    // The test comes after the wait, so at least one frame ends even when nothing is pending. That
    // gives the message above a frame on screen before `WriteModel` holds the thread.
    co_await engine::EndOfFrame{};
  } while (SurfacesPending());
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  const std::string file = WriteModel(error);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  busy_ = false;
  // The empty path is the only failure signal; `error` just supplies the log text.
  failed_ = file.empty();
  if (failed_) {
    engine::LogError("the 3D model was not saved: {}", error);
    Tell(messages::kModelExportFailed);
    co_return;
  }
  // Set on success only: after a later failure `DumpState` reports "failed" as true next to the
  // path of the earlier file.
  lastFile_ = file;
  engine::LogInfo("3D model saved as {} in {} ms", file, took.count());
  Tell(messages::kModelExported, file);
}

std::string ModelExporter::WriteModel(std::string& error) {
  engine::RenderSystem* render = engine::RenderSystem::Of(engine());
  // The exporter asks for texture pixels through this callback, which reads them back from the
  // render system. Without a render system each texture comes back as an empty image.
  engine::ModelExport model(WorldToExportedModel(), [render](const std::shared_ptr<const engine::Texture2D>& texture) {
    return render ? render->ReadTexture(texture) : engine::Image();
  });
  AddDressedModel(model);
  const std::vector<std::uint8_t> glb = model.EncodeGlb(&error);
  if (glb.empty()) return {};
  engine::PersistentData& data = engine().data();
  if (!data.WriteBytes(kExportFile, glb)) {
    error = "the data folder refused " + std::string(kExportFile);
    return {};
  }
  // The host is given a path, not bytes, so the model has to lie in the data folder during this
  // call. The copy is deleted whatever the result, which means the host must have finished reading
  // it when `Share` returns.
  const engine::ShareResult result = engine().host().Share(kExportTarget, data.folder() / kExportFile, "");
  data.Delete(kExportFile);
  error = result.error;
  return result.shared ? result.picture.string() : std::string();
}

// Without a menu controller the message is dropped and the export carries on.
void ModelExporter::Tell(int message, const std::string& parameter) {
  if (auto* menus = FindController<MenuMenager>()) menus->ShowMessageOnPopup(message, parameter);
}

void ModelExporter::DumpState(nlohmann::json& dump) const {
  std::error_code code;
  // "fileExists" is looked up at the time of the dump, so it turns false if the file is removed
  // later. Passing `code` keeps a file-system error from throwing; it reads as false.
  dump["modelExport"] = {{"busy", busy_},
                         {"failed", failed_},
                         {"file", lastFile_},
                         {"fileExists", !lastFile_.empty() && std::filesystem::is_regular_file(lastFile_, code)}};
}

}  // namespace game
