// ScrollItem on a saved-design card of the "Load" list: the design it stands for, and
// its load and delete buttons.

#include <algorithm>
#include <string>
#include <utility>

#include "game/browser/ScrollItem.h"
#include "game/browser/links/LoadedDesignLink.h"
#include "game/data/Parser.h"
#include "game/data/SavedDesignFiles.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {

// A player design's file and thumbnail, inside the data folder only; a missing one is only logged.
void RemoveSavedDesignFiles(const SaveItem& item) {
  engine::PersistentData& data = CurrentEngine().data();
  const std::string name = savedfiles::DesignName(item);
  const std::pair<std::string, const char*> files[] = {
      {savedfiles::DesignFile(item) + ".xml", "Ne postoji putanja do xml gde se cuvaju podaci o dizajnu:  "},
      {std::string(savedfiles::kThumbnails) + "/" + name + ".png",
       "Ne postoji putanja do thumbnaila za sacuvan dizajn:  "},
  };
  for (const auto& [file, missing] : files) {
    if (!data.Delete(file)) engine::LogInfo("{}{}", missing, (data.folder() / file).string());
  }
}

}  // namespace

void ScrollItem::SetSaveItem(const SaveItem& item) {
  ClearScrollItem();
  saveItem = item;
}

void ScrollItem::OnLoadClick() {
  // The reader checks the whole design before it takes the current one off the model.
  if (!saveItem) return;
  designLoadFailed = !Parser::GetCurrentDesign(*saveItem);
  if (!designLoadFailed) {
    if (auto* design = FindController<LoadedDesignLink>()) design->RememberSavedLook();
    return;
  }
  if (auto* menus = FindController<MenuMenager>()) menus->ShowMessageOnPopup(messages::kLoadFailed);
}

void ScrollItem::RemoveSavedDesign() {
  if (!saveItem) return;
  const SaveItem item = *saveItem;
  auto& saved = GlobalVariables::listSaveItem;
  saved.erase(std::remove_if(saved.begin(), saved.end(),
                             [&](const SaveItem& s) { return s.indexName == item.indexName && s.userName == item.userName; }),
              saved.end());
  scene().Destroy(gameObject());
  if (item.indexName < 0) {
    engine().settings().SetString(savedfiles::DesignName(item), savedfiles::kDeleted);
    engine().settings().Save();
  } else {
    RemoveSavedDesignFiles(item);
  }
  Parser::UpadateSavedItems();
}

}  // namespace game
