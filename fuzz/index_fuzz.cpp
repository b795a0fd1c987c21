// The saved-designs index reader, and the file names its entries turn into.

#include <cstdlib>

#include "fuzz/FuzzEngine.h"
#include "game/data/Parser.h"
#include "game/data/SavedDesignFiles.h"
#include "game/model/GlobalVariables.h"
#include "platform/storage/XmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Engine();
  const auto document = engine::ParseXml(fuzz::Text(data, size), "StartSave.xml");
  if (!document) return 0;
  game::GlobalVariables::listSaveItem.clear();
  game::Parser::ParseSaveItem(document->document_element());
  for (const game::SaveItem& item : game::GlobalVariables::listSaveItem) {
    const std::string file = game::savedfiles::DesignFile(item);
    // Every name stays one file inside the designs folder.
    if (file.find('/', std::string(game::savedfiles::kFolder).size() + 1) != std::string::npos) std::abort();
  }
  return 0;
}
