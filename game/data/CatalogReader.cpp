/*
 * Turns a packaged XML asset into typed values, and turns absent or unparseable ones into located
 * exceptions. The typed getters fetch the text first and hand it to a shared parsing step, and
 * their failures meet in Fail, which adds the file name and the element's path. ForEach puts the
 * same location on errors raised by the caller's own code.
 */
#include "game/data/CatalogReader.h"

#include <algorithm>
#include <cctype>

#include "game/data/CatalogError.h"
#include "game/model/EngineAccess.h"
#include "platform/core/Engine.h"
#include "platform/storage/NumberFormat.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"
#include "platform/storage/XmlFile.h"

namespace game {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower;
}

}  // namespace

// Throwing here means that a constructed reader has a parsed document with a root element, so
// root() needs no check.
CatalogReader::CatalogReader(std::string file) : file_(std::move(file)) {
  const auto asset = CurrentEngine().resources().Load<engine::TextAsset>(file_);
  if (!asset) throw CatalogError(file_, "", "the catalog resource is missing");
  std::string error;
  document_ = engine::ParseXml(asset->text, file_, &error);
  if (!document_) throw CatalogError(file_, "", error);
  if (!document_->document_element()) throw CatalogError(file_, "", "the document has no root element");
}

pugi::xml_node CatalogReader::Child(pugi::xml_node parent, std::string_view name) const {
  // The copy supplies the terminating null that pugixml needs and a string_view does not promise.
  const pugi::xml_node child = parent.child(std::string(name).c_str());
  if (!child) Fail(parent, "missing element \"" + std::string(name) + "\"");
  return child;
}

std::string CatalogReader::Text(pugi::xml_node element, std::string_view attribute) const {
  const pugi::xml_attribute value = element.attribute(std::string(attribute).c_str());
  // Only absence fails: an attribute that is present but empty yields an empty string.
  if (!value) Fail(element, "missing attribute \"" + std::string(attribute) + "\"");
  return value.value();
}

int CatalogReader::Int(pugi::xml_node element, std::string_view attribute) const {
  return ParsedInt(element, attribute, Text(element, attribute));
}

float CatalogReader::Number(pugi::xml_node element, std::string_view attribute) const {
  return ParsedNumber(element, attribute, Text(element, attribute));
}

bool CatalogReader::Bool(pugi::xml_node element, std::string_view attribute) const {
  const std::string text = Lower(Text(element, attribute));
  if (text == "true") return true;
  if (text == "false") return false;
  Fail(element, "attribute \"" + std::string(attribute) + "\" is not True or False");
}

std::string CatalogReader::ChildText(pugi::xml_node parent, std::string_view name) const {
  // The child must exist, but one without text yields an empty string.
  return Child(parent, name).text().get();
}

int CatalogReader::ChildInt(pugi::xml_node parent, std::string_view name) const {
  // A value that does not parse is reported at the parent's path, with the child's name in the
  // message.
  return ParsedInt(parent, name, ChildText(parent, name));
}

float CatalogReader::ChildNumber(pugi::xml_node parent, std::string_view name) const {
  return ParsedNumber(parent, name, ChildText(parent, name));
}

int CatalogReader::ParsedInt(pugi::xml_node element, std::string_view what, std::string_view text) const {
  const auto value = engine::ParseInt(text);
  if (!value) Fail(element, "\"" + std::string(what) + "\" is not an integer: \"" + std::string(text) + "\"");
  return *value;
}

float CatalogReader::ParsedNumber(pugi::xml_node element, std::string_view what, std::string_view text) const {
  const auto value = engine::ParseFloat(text);
  if (!value) Fail(element, "\"" + std::string(what) + "\" is not a number: \"" + std::string(text) + "\"");
  return *value;
}

void CatalogReader::ForEach(pugi::xml_node parent, std::string_view name,
                            const std::function<void(pugi::xml_node)>& body) const {
  const std::string elementName(name);  // the iterator keeps the pointer
  for (pugi::xml_node element : parent.children(elementName.c_str())) {
    try {
      body(element);
    } catch (const CatalogError&) {
      // This error already names its element, perhaps a deeper one, and wrapping it again would
      // lose that.
      throw;
    } catch (const std::exception& e) {
      Fail(element, e.what());
    }
  }
}

void CatalogReader::Fail(pugi::xml_node element, const std::string& problem) const {
  throw CatalogError(file_, ElementPath(element), problem);
}

// Climbs from the element to the root, putting each step in front; the document node above the
// root is not an element and ends the loop. A null node gives an empty path.
std::string ElementPath(pugi::xml_node element) {
  std::string path;
  for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
    int index = 0;
    int sameNamed = 0;
    for (pugi::xml_node sibling : node.parent().children(node.name())) {
      ++sameNamed;
      if (sibling == node) index = sameNamed;
    }
    std::string step = node.name();
    // The index appears only where the name is ambiguous: the second of three "model" siblings
    // becomes "model[2]", a lone one stays "model".
    if (sameNamed > 1) step += "[" + std::to_string(index) + "]";
    path = path.empty() ? step : step + "/" + path;
  }
  return path;
}

}  // namespace game
