#pragma once
// Required parts of a saved-design document. Anything missing, unparsable or naming an
// id the catalogs do not have throws std::runtime_error naming the element
// ("Dress/DressParts/Belt: no belt with id \"9\""), before anything is changed.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "game/model/GlobalVariables.h"

namespace game::savedxml {

[[noreturn]] void Fail(pugi::xml_node element, const std::string& problem);
pugi::xml_node Child(pugi::xml_node parent, const char* name);
std::string Text(pugi::xml_node element, const char* attribute);
int Int(pugi::xml_node element, const char* attribute);
float Number(pugi::xml_node element, const char* attribute);
/// "True" or "False", in any letter case.
bool Bool(pugi::xml_node element, const char* attribute);
/// The child's `x`, `y` and `z`.
engine::Vector3 Vector(pugi::xml_node parent, const char* child);

/// The catalog record named by the element's `id`.
template <class T>
std::shared_ptr<T> Lookup(const CatalogDictionary<T>& catalog, pugi::xml_node element, const char* what) {
  const std::string id = Text(element, "id");
  const auto found = catalog.find(id);
  if (found == catalog.end() || !found->second) Fail(element, std::string("no ") + what + " with id \"" + id + "\"");
  return found->second;
}

}  // namespace game::savedxml
