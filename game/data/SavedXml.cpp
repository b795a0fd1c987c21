/*
 * Reads required elements and typed attributes, turning every absence or bad value into an
 * exception that carries the element's path. The typed readers go through Text, so a missing
 * attribute fails before any conversion. Callers therefore use the results without checking them.
 */
#include "game/data/SavedXml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "game/data/CatalogReader.h"
#include "platform/storage/NumberFormat.h"

namespace game::savedxml {

void Fail(pugi::xml_node element, const std::string& problem) {
  throw std::runtime_error(ElementPath(element) + ": " + problem);
}

// pugixml returns a null node for a missing child, and reading on from it would quietly yield
// empty values; this stops at once.
pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  const pugi::xml_node child = parent.child(name);
  if (!child) Fail(parent, std::string("no <") + name + ">");
  return child;
}

// Only a missing attribute fails; an empty one is returned as an empty string.
std::string Text(pugi::xml_node element, const char* attribute) {
  const pugi::xml_attribute found = element.attribute(attribute);
  if (!found) Fail(element, std::string("no attribute ") + attribute);
  return found.value();
}

int Int(pugi::xml_node element, const char* attribute) {
  const std::string text = Text(element, attribute);
  const auto value = engine::ParseInt(text);
  if (!value) Fail(element, std::string(attribute) + " \"" + text + "\" is not an integer");
  return *value;
}

float Number(pugi::xml_node element, const char* attribute) {
  const std::string text = Text(element, attribute);
  const auto value = engine::ParseFloat(text);
  // Infinity and NaN are refused even if they parse, so they cannot reach a position, turn or
  // scale.
  if (!value || !std::isfinite(*value)) Fail(element, std::string(attribute) + " \"" + text + "\" is not a number");
  return *value;
}

bool Bool(pugi::xml_node element, const char* attribute) {
  std::string text = Text(element, attribute);
  // The unsigned char matters: tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (text != "true" && text != "false") Fail(element, std::string(attribute) + " is neither True nor False");
  return text == "true";
}

engine::Vector3 Vector(pugi::xml_node parent, const char* child) {
  const pugi::xml_node element = Child(parent, child);
  return {Number(element, "x"), Number(element, "y"), Number(element, "z")};
}

}  // namespace game::savedxml
