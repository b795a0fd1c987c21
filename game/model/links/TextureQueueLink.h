#pragma once
// The texture queue on "ScriptsHolder" (the material controller implements it), as a dress
// part hands over a surface whose pattern texture must be built anew.

#include <memory>

namespace game {

class Pattern;

class TextureQueueLink {
 public:
  virtual ~TextureQueueLink() = default;
  /// Appends `surface` to the queue of surfaces waiting for their textures.
  virtual void QueueTextureWork(std::shared_ptr<Pattern> surface) = 0;
};

}  // namespace game
