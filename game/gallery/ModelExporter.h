#pragma once
// The share menu's "Export 3D", on "ScriptsHolder": once every surface of the design is
// painted it writes the dressed model (the mannequin, the parts on it, the accessories at
// their places) as one GLB and hands it to the host layer, which puts it where shared
// pictures go. The model is in metres, +y up, facing +z, without the player's turn. The
// pop-up says that it is being saved, then the written file, or that it could not be saved;
// a failed write leaves no file.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class ModelExporter : public engine::Component {
  ENGINE_COMPONENT(ModelExporter)

 public:
  /// Starts an export; a tap while one runs is ignored.
  void ExportModel();
  void DumpState(nlohmann::json& dump) const override;

 private:
  engine::Routine Export();
  /// Writes the file; its path, or empty with `error`.
  std::string WriteModel(std::string& error);
  void Tell(int message, const std::string& parameter = {});

  bool busy_ = false;
  bool failed_ = false;
  std::string lastFile_;
};

}  // namespace game
