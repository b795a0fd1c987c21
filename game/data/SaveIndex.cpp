// Parser: the index of saved designs. The built-in index comes with the game; the player's
// lives in the data folder and holds player designs only (numbers 0 and up).

#include <algorithm>
#include <exception>
#include <string>

#include "game/data/Parser.h"
#include "game/data/SaveDateText.h"
#include "game/data/SavedDesignFiles.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/NumberFormat.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Settings.h"
#include "platform/storage/XmlFile.h"

namespace game {
namespace {

constexpr const char* kPlayerIndexFile = "SAVED_DESIGNS/StartSave.xml";

// A missing or broken built-in index costs its own entries only, never the other index or the game.
void AddBuiltInEntries() {
  try {
    Parser::ParseSaveItem(Parser::GetRootXElementFromFile(savedfiles::kIndex, true).root());
  } catch (const std::exception& e) {
    engine::LogError("saved-designs index skipped: {}", e.what());
  }
}

// A broken player index is kept aside for a look later; the design files rebuild the list.
void AddPlayerEntries() {
  try {
    Parser::ParseSaveItem(Parser::GetRootXElementFromFile(savedfiles::kIndex, false).root());
  } catch (const std::exception& e) {
    const auto kept = CurrentEngine().data().MoveAside(kPlayerIndexFile);
    engine::LogError("saved-designs index {} is unreadable ({}); kept as {}, the list is rebuilt from the design files",
                     kPlayerIndexFile, e.what(), kept ? kept->string() : "nothing (it could not be moved)");
  }
}

bool MarkedDeleted(const SaveItem& item) {
  return CurrentEngine().settings().GetString(savedfiles::DesignName(item)) == savedfiles::kDeleted;
}

bool Listed(const SaveItem& design) {
  const std::string name = savedfiles::DesignName(design);
  return std::any_of(GlobalVariables::listSaveItem.begin(), GlobalVariables::listSaveItem.end(),
                     [&name](const SaveItem& item) { return savedfiles::DesignName(item) == name; });
}

// Every player design whose file exists is listed, also when its index entry was lost.
void ListDesignsOnDisk() {
  for (SaveItem& design : savedfiles::DesignsOnDisk()) {
    if (Listed(design)) continue;
    engine::LogWarning("saved design {} was not in the index; listed again", savedfiles::DesignFile(design));
    GlobalVariables::listSaveItem.push_back(std::move(design));
  }
}

}  // namespace

void Parser::ParseSaveItems() {
  savedfiles::EnsureFolder();
  AddBuiltInEntries();
  engine::PersistentData& data = CurrentEngine().data();
  if (data.Exists(kPlayerIndexFile)) {
    AddPlayerEntries();
  } else {
    engine::LogDebug("NE POSTOJI ~~~~~~~~~~~{}~~~~~~~~~~~~~~~", (data.folder() / kPlayerIndexFile).string());
  }
  ListDesignsOnDisk();
}

void Parser::ParseSaveItem(pugi::xml_node root) {
  for (pugi::xml_node entry : root.children("saveItem")) {
    const auto indexName = engine::ParseInt(entry.attribute("indexName").value());
    const auto date = ParseSaveDate(entry.attribute("date").value());
    if (!indexName || !date) {
      engine::LogWarning("saved-designs index entry skipped: bad {} \"{}\"", indexName ? "date" : "indexName",
                         entry.attribute(indexName ? "date" : "indexName").value());
      continue;
    }
    SaveItem item{*indexName, entry.attribute("userName").value(), *date};
    if (!MarkedDeleted(item)) GlobalVariables::listSaveItem.push_back(std::move(item));
  }
}

bool Parser::SaveSaveItems(const SaveItem& lastSaveItem) {
  GlobalVariables::listSaveItem.push_back(lastSaveItem);
  return UpadateSavedItems();
}

bool Parser::UpadateSavedItems() {
  if (!savedfiles::EnsureFolder()) return false;
  ListDesignsOnDisk();  // an index written now never drops a design whose file exists
  pugi::xml_document document;
  pugi::xml_node saves = document.append_child("saves");
  for (const SaveItem& item : GlobalVariables::listSaveItem) {
    if (item.indexName >= 0) CreateXMLSaveItem(saves, item);
  }
  return CurrentEngine().data().WriteText(kPlayerIndexFile, engine::WriteXml(document));
}

void Parser::CreateXMLSaveItem(pugi::xml_node saves, const SaveItem& saveItem) {
  pugi::xml_node entry = saves.append_child("saveItem");
  entry.append_attribute("indexName").set_value(std::to_string(saveItem.indexName).c_str());
  entry.append_attribute("userName").set_value(saveItem.userName.c_str());
  entry.append_attribute("date").set_value(FormatSaveDate(saveItem.date).c_str());
}

}  // namespace game
