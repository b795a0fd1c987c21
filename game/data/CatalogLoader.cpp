/*
 * Runs the catalog parse when the component wakes and keeps either a success flag or the failing
 * file, element and message. Start and DumpState branch on that flag, so they give a meaningful
 * result only after Awake. A failed parse swaps the game's root objects for the error screen.
 */
#include "game/data/CatalogLoader.h"

#include <nlohmann/json.hpp>

#include "game/data/CatalogError.h"
#include "game/data/Parser.h"
#include "game/data/links/DesignStartLink.h"
#include "game/model/EngineAccess.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// What the player would otherwise see half-built.
constexpr const char* kGameRoots[] = {"3dScene", "3DScroll", "Canvas"};

}  // namespace

void CatalogLoader::Awake() {
  try {
    Parser::ParseXMLS();
    Parser::ParseSaveItems();
    // Reached only when both parsers return, so a throw from either leaves the flag false and
    // Start does nothing.
    loaded_ = true;
  } catch (const CatalogError& e) {
    loadError_ = e.what();
    errorFile_ = e.file();
    errorElement_ = e.element();
    engine::LogError("{}", loadError_);
    ShowErrorScreen();
  }
}

void CatalogLoader::Start() {
  if (!loaded_) return;
  auto* models = gameObject().GetComponent<DesignStartLink>();
  if (models) models->ResetSelection();
}

void CatalogLoader::ShowErrorScreen() {
  for (const char* root : kGameRoots) {
    if (engine::GameObject* object = FindSceneObject(root)) object->SetActive(false);
  }
  if (engine::GameObject* screen = FindSceneObject("ErrorScreen")) screen->SetActive(true);
}

void CatalogLoader::DumpState(nlohmann::json& dump) const {
  dump["catalogsLoaded"] = loaded_;
  if (!loaded_) dump["catalogError"] = {{"file", errorFile_}, {"element", errorElement_}, {"message", loadError_}};
}

}  // namespace game
