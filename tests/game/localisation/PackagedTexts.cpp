/*
 * Reads packaged language XML for tests and swaps it for other text. Two of the helpers parse the
 * file on disk directly, so their results do not depend on the resource store, while the third
 * registers a text loader on that store. A test can feed the shortened XML from one helper into
 * the replacement map of another.
 */
#include "tests/game/localisation/PackagedTexts.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"

namespace game::testing {
namespace {

pugi::xml_document Load(const std::string& suffix) {
  pugi::xml_document document;
  const auto path = std::filesystem::path(ATELIER_RESOURCES_DIR) / "XML/Language" / ("Language" + suffix + ".xml");
  // ASSERT would need a void function, so a failed load marks the test failed and the caller still
  // gets a document.
  EXPECT_TRUE(document.load_file(path.c_str())) << path;
  return document;
}

}  // namespace

std::vector<std::string> PackagedTexts(const std::string& suffix) {
  std::vector<std::string> texts;
  const pugi::xml_document document = Load(suffix);
  for (pugi::xml_node element : document.document_element().children("xml")) texts.emplace_back(element.text().get());
  return texts;
}

std::string TruncatedLanguageFile(const std::string& suffix, std::size_t count) {
  pugi::xml_document document = Load(suffix);
  pugi::xml_node root = document.document_element();
  std::vector<pugi::xml_node> extra;
  std::size_t index = 0;
  for (pugi::xml_node element : root.children("xml")) {
    // Nodes are only collected here, because removing one would break the sibling walk. With count
    // 2 and five texts, indexes 2, 3 and 4 go.
    if (index++ >= count) extra.push_back(element);
  }
  for (pugi::xml_node element : extra) root.remove_child(element);
  std::ostringstream text;
  document.save(text);
  return text.str();
}

void ReplaceLanguageFiles(engine::Resources& resources, std::map<std::string, std::optional<std::string>> replaced) {
  resources.RegisterLoader<engine::TextAsset>([replaced = std::move(replaced)](engine::Resources& store, const std::string& path) {
    constexpr std::string_view kPrefix = "XML/Language/Language";
    std::optional<std::string> text;
    const auto found = path.starts_with(kPrefix) ? replaced.find(path.substr(kPrefix.size())) : replaced.end();
    if (found != replaced.end()) {
      // A suffix mapped to nullopt leaves `text` unset, so the loader returns null instead of
      // falling back to the packaged file.
      text = found->second;
    } else if (const auto file = store.FindFile(path, {".xml", ".json"})) {
      std::ostringstream bytes;
      bytes << std::ifstream(*file).rdbuf();
      text = bytes.str();
    }
    if (!text) return std::shared_ptr<engine::TextAsset>();
    auto asset = std::make_shared<engine::TextAsset>();
    asset->text = std::move(*text);
    return asset;
  });
}

}  // namespace game::testing
