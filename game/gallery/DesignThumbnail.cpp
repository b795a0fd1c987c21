/*
 * Names and writes the picture file of a saved design. WriteDesignThumbnail reads the frame, cuts
 * and encodes it, and stores it under the path that DesignThumbnailFile builds.
 */
#include "game/gallery/DesignThumbnail.h"

#include <fmt/format.h>

#include "game/data/SavedDesignFiles.h"
#include "game/gallery/PortraitThumbnail.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/storage/Settings.h"

namespace game {

std::string DesignThumbnailFile(engine::Engine& engine, int id) {
  // A temporary item with an empty date, so that the name comes from the same DesignName() the
  // load cards use.
  const SaveItem design{id, engine.settings().GetString("user"), {}};
  return fmt::format("{}/{}.png", savedfiles::kThumbnails, savedfiles::DesignName(design));
}

bool WriteDesignThumbnail(engine::Engine& engine, int id) {
  const engine::Image frame = engine::screencapture::ReadFrame(engine);
  if (frame.empty()) {
    engine::LogInfo("no thumbnail for design {}: nothing is drawn", id);
    return false;
  }
  std::string error;
  const std::vector<std::uint8_t> png =
      engine::EncodePng(game::PortraitThumbnail(frame), engine::PngChannels::Rgb, &error);
  // An empty result is the sign of failure; `error` then holds the reason.
  if (png.empty()) {
    engine::LogError("no thumbnail for design {}: {}", id, error);
    return false;
  }
  engine::PersistentData& data = engine.data();
  // The folder has to exist before the write, and if it cannot be created the write is skipped.
  return data.CreateFolder(savedfiles::kThumbnails) && data.WriteBytes(DesignThumbnailFile(engine, id), png);
}

}  // namespace game
