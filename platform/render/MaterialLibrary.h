#pragma once
// Material lists as data. A renderer's "materials" setting is either a list of material
// descriptions (Material::ReadSettings) or the resource path of a library file, a JSON
// text resource of the same list:
//
//   { "materials": [ { "name": "Selected", "shader": "Unlit", "_Color": "#FF5C8AFF" }, ... ] }
//
// The game's shared materials ("MaterialsHolder") come from such a library.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ComponentSettings;
class Material;

/// The materials of a "materials" setting, in order; a null entry for each `null` in the list.
std::vector<std::shared_ptr<Material>> ReadMaterials(const ComponentSettings& settings, const nlohmann::json& value);
/// The materials of the library resource at `path`; empty, with a message, when it is missing or malformed.
std::vector<std::shared_ptr<Material>> LoadMaterialLibrary(const ComponentSettings& settings, const std::string& path);

}  // namespace engine
