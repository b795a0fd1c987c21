#pragma once
// Start-up of the main scene until the menu controller takes it over: when created
// (after the shared materials are filled) it reads the catalogs, and on the first frame
// it puts the start design on the model. A catalog that cannot be read leaves no
// half-built game: the log names the file and element, the 3D scene and menus are
// switched off and the "ErrorScreen" object is shown instead.

#include <string>

#include "platform/core/Component.h"

namespace game {

class CatalogLoader : public engine::Component {
  ENGINE_COMPONENT(CatalogLoader)

 public:
  void Awake() override;
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  bool loaded() const { return loaded_; }
  /// The reason the catalogs could not be read; empty after a good load.
  const std::string& loadError() const { return loadError_; }

 private:
  void ShowErrorScreen();

  bool loaded_ = false;
  std::string loadError_;
  std::string errorFile_;
  std::string errorElement_;
};

}  // namespace game
