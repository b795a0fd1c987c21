#pragma once
// XML documents on pugixml. Game data code works on pugi::xml_node directly, so the types
// are shown here rather than wrapped. The writer's layout is fixed: a UTF-8 byte-order
// mark, <?xml version="1.0" encoding="utf-8"?>, two-space indentation, "\n" line ends.
// Numbers in attributes and texts go through NumberFormat.h, never pugixml's float
// conversions, which follow the C locale. These helpers do not log; they return a message.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

/// The parsed document, or null with `error` naming `sourceName` and the line and column of the fault.
std::unique_ptr<pugi::xml_document> ParseXml(std::string_view text, std::string_view sourceName,
                                             std::string* error = nullptr);
std::unique_ptr<pugi::xml_document> LoadXmlFile(const std::filesystem::path& file, std::string* error = nullptr);

/// The document (or any node with its subtree) as the file bytes the game writes.
std::string WriteXml(const pugi::xml_node& document);
/// WriteXml() written atomically to `file`.
bool SaveXmlFile(const pugi::xml_node& document, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
