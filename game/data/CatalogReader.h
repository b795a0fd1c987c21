#pragma once
// Required values of one catalog document: a missing element or attribute, or text that
// does not parse, throws a CatalogError naming the file and the element. Numbers use "."
// whatever the locale; booleans are "True"/"False" in any letter case.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace game {

class CatalogReader {
 public:
  /// Loads and parses the packaged text asset `file` ("XML/Models").
  explicit CatalogReader(std::string file);

  const std::string& file() const { return file_; }
  pugi::xml_node root() const { return document_->document_element(); }

  /// The first direct child called `name`.
  pugi::xml_node Child(pugi::xml_node parent, std::string_view name) const;
  std::string Text(pugi::xml_node element, std::string_view attribute) const;
  int Int(pugi::xml_node element, std::string_view attribute) const;
  float Number(pugi::xml_node element, std::string_view attribute) const;
  bool Bool(pugi::xml_node element, std::string_view attribute) const;
  std::string ChildText(pugi::xml_node parent, std::string_view name) const;
  int ChildInt(pugi::xml_node parent, std::string_view name) const;
  float ChildNumber(pugi::xml_node parent, std::string_view name) const;

  /// Runs `body` for each direct child called `name`, in document order; any error in it
  /// becomes a CatalogError naming that child.
  void ForEach(pugi::xml_node parent, std::string_view name, const std::function<void(pugi::xml_node)>& body) const;

  [[noreturn]] void Fail(pugi::xml_node element, const std::string& problem) const;

 private:
  int ParsedInt(pugi::xml_node element, std::string_view what, std::string_view text) const;
  float ParsedNumber(pugi::xml_node element, std::string_view what, std::string_view text) const;

  std::string file_;
  std::unique_ptr<pugi::xml_document> document_;
};

/// "root/section/entry[2]": where an element sits, counting same-named siblings from 1.
std::string ElementPath(pugi::xml_node element);

}  // namespace game
