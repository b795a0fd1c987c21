// The saved-design reader and its apply step on the real main scene: a design the reader
// accepts must go on the model without an error, survive a frame and a new design.

#include <exception>

#include "fuzz/FuzzEngine.h"
#include "game/data/Parser.h"
#include "game/data/SavedDesign.h"
#include "game/gallery/ModelMenager.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/XmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzz::MainScene();
  const auto document = engine::ParseXml(fuzz::Text(data, size), "fuzz.xml");
  if (!document) return 0;
  game::SavedDesign design;
  try {
    design = game::Parser::ParseSavedDesign(document->document_element());
  } catch (const std::exception&) {
    return 0;  // refused before the model changed: what the game does with a bad file
  }
  game::GlobalVariables::dress->RemoveDesign();
  game::Parser::ApplySavedDesign(design);  // must not throw: an error here is a half-applied load
  fuzz::Frames(1);
  engine.scenes().Find("ScriptsHolder")->GetComponent<game::ModelMenager>()->ResetSelection();
  fuzz::Frames(1);
  return 0;
}
