// Parser::FixTranlations: the maintenance pass that copies each language file into the
// data folder without the rows the interface no longer reads.

#include <array>
#include <set>
#include <stdexcept>

#include "game/data/Parser.h"
#include "game/model/EngineAccess.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"
#include "platform/storage/XmlFile.h"

namespace game {
namespace {

// The pass's own language list; the walk stops at the first suffix that has no file.
constexpr std::array<const char*, 20> kSuffixes = {"_rus", "_tur", "_srb", "_ger", "_zh",  "_szh", "_spa",
                                                   "_gre", "_sau", "_uk",  "_swe", "_jp",  "_pol", "_id",
                                                   "_fr",  "_kor", "_por", "_usa", "_ita", "_ms"};

// Row numbers (file position + 2, as a spreadsheet of the texts counts them) that are dropped.
const std::set<int>& DroppedRows() {
  static const std::set<int> rows = {2,  4,  5,  6,  10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21,
                                     22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 37, 40,
                                     41, 42, 44, 45, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
  return rows;
}

constexpr int kFirstRow = 2;

pugi::xml_document StripRows(pugi::xml_node source) {
  pugi::xml_document copy;
  pugi::xml_node root = copy.append_child("xml");
  int row = kFirstRow;
  for (pugi::xml_node text : source.children("xml")) {
    if (!DroppedRows().contains(row++)) root.append_child("xml").text().set(text.text().get());
  }
  return copy;
}

}  // namespace

int Parser::FixTranlations() {
  engine::Engine& engine = CurrentEngine();
  int written = 0;
  for (const char* suffix : kSuffixes) {
    const std::string name = std::string("Language") + suffix;
    const std::string path = "XML/Language/" + name;
    if (!engine.resources().Load<engine::TextAsset>(path)) break;
    const pugi::xml_document copy = StripRows(GetRootXElementFromFile(path, true).root());
    const auto file = engine.data().Resolve(name);
    std::string error;
    if (!file || !engine::SaveXmlFile(copy, *file, &error)) throw std::runtime_error(name + ": " + error);
    ++written;
  }
  return written;
}

}  // namespace game
