/*
 * Parses XML text into a pugixml document that the caller owns, and turns nodes back into text
 * under one fixed header. Reading goes from the file's text through ParseXml, which converts the
 * parser's byte offset into a line and column for its message. Writing builds the whole output in
 * one string, which SaveXmlFile hands to the atomic file write.
 */
#include "platform/storage/XmlFile.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/storage/FileIo.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

struct TextPosition {
  int line = 1;
  int column = 1;
};

TextPosition PositionAt(std::string_view text, std::ptrdiff_t offset) {
  // Clamped to 0..size, so the loop never reads outside the text.
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  TextPosition at;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

}  // namespace

std::unique_ptr<pugi::xml_document> ParseXml(std::string_view text, std::string_view sourceName, std::string* error) {
  auto document = std::make_unique<pugi::xml_document>();
  const auto result = document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (result) return document;
  if (error) {
    const TextPosition at = PositionAt(text, result.offset);
    *error = fmt::format("{}: {} at line {}, column {}", sourceName, result.description(), at.line, at.column);
  }
  return nullptr;
}

std::unique_ptr<pugi::xml_document> LoadXmlFile(const std::filesystem::path& file, std::string* error) {
  const auto text = ReadFileText(file, error);
  if (!text) return nullptr;
  return ParseXml(*text, file.string(), error);
}

std::string WriteXml(const pugi::xml_node& document) {
  std::string out(kByteOrderMark);
  out += kDeclaration;
  StringWriter writer(out);
  const auto print = [&](const pugi::xml_node& node) {
    // A declaration the document already holds is skipped, since the fixed one has been written
    // above.
    if (node.type() != pugi::node_declaration) node.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  };
  if (document.type() == pugi::node_document) {
    // Printed child by child because a declaration sits beside the root element, where the filter
    // can see it.
    for (const auto& child : document.children()) print(child);
  } else {
    print(document);
  }
  return out;
}

bool SaveXmlFile(const pugi::xml_node& document, const std::filesystem::path& file, std::string* error) {
  return WriteFileAtomic(file, WriteXml(document), error);
}

}  // namespace engine
