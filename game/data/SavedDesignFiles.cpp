#include "game/data/SavedDesignFiles.h"

#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"

namespace game::savedfiles {

std::string DesignName(const SaveItem& item) { return item.userName + "_" + std::to_string(item.indexName); }

std::string DesignFile(const SaveItem& item) { return std::string(kFolder) + "/" + DesignName(item); }

bool EnsureFolder() { return CurrentEngine().data().CreateFolder(kFolder); }

}  // namespace game::savedfiles
