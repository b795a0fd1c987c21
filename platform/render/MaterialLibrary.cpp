/*
 * Reads a material list either from scene data or from a library file. A string leads from
 * ReadMaterials to LoadMaterialLibrary, which loads and checks the document and hands its list
 * back to ReadMaterials. Failures are logged and yield an empty list.
 */
#include "platform/render/MaterialLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"

namespace engine {

std::vector<std::shared_ptr<Material>> ReadMaterials(const ComponentSettings& settings, const nlohmann::json& value) {
  if (value.is_string()) return LoadMaterialLibrary(settings, value.get<std::string>());
  std::vector<std::shared_ptr<Material>> materials;
  if (!value.is_array()) {
    LogWarning("{}: \"materials\" must be a list of material descriptions or a library path", settings.sourceName());
    return materials;
  }
  for (const nlohmann::json& entry : value) {
    if (entry.is_null()) {
      // Keeps the place of a null entry, so the materials after it hold their positions in the
      // list.
      materials.push_back(nullptr);
      continue;
    }
    auto material = std::make_shared<Material>();
    material->ReadSettings(ComponentSettings(settings.engine(), entry, settings.sourceName()));
    materials.push_back(std::move(material));
  }
  return materials;
}

std::vector<std::shared_ptr<Material>> LoadMaterialLibrary(const ComponentSettings& settings, const std::string& path) {
  const std::shared_ptr<TextAsset> text = settings.engine().resources().Load<TextAsset>(path);
  if (!text) {
    LogError("{}: material library \"{}\" is missing", settings.sourceName(), path);
    return {};
  }
  // With exceptions turned off, malformed JSON yields a discarded value, which the is_object test
  // below rejects.
  const nlohmann::json document = nlohmann::json::parse(text->text, nullptr, false);
  // The key is tested before it is read, since operator[] on a const object requires it to exist.
  // Insisting on an array also ends the mutual calls: a library cannot name another library.
  if (!document.is_object() || !document.contains("materials") || !document["materials"].is_array()) {
    LogError("Material library \"{}\" must be a JSON object with a \"materials\" list", path);
    return {};
  }
  // Passes the library's path as the source name, so warnings about its entries point to the
  // library.
  return ReadMaterials(ComponentSettings(settings.engine(), document, path), document["materials"]);
}

}  // namespace engine
