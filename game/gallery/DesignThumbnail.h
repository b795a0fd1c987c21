#pragma once
// The thumbnail of a saved design: the centred portrait strip of the drawn frame, scaled
// to 128 × 256 and written as an 8-bit RGB PNG to the data folder's
// "SAVED_DESIGNS/thumbnails" as player name + "_" + number + ".png", the name the Load
// menu's cards read it by.

#include <string>

namespace engine {
class Engine;
}

namespace game {

/// The data-folder path of design `id`'s thumbnail for the stored player ("user").
std::string DesignThumbnailFile(engine::Engine& engine, int id);

/// Photographs the last drawn frame as the thumbnail of design `id`. Without drawn frames
/// it writes nothing and logs one line; false then and when the file cannot be written.
bool WriteDesignThumbnail(engine::Engine& engine, int id);

}  // namespace game
