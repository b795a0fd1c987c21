#pragma once
// The thumbnail loader on a saved-design card (the list's lazy loader implements it), as
// the list is rebuilt and its cards go.

namespace game {

class CardThumbnailLink {
 public:
  virtual ~CardThumbnailLink() = default;
  /// Releases the card's thumbnail texture.
  virtual void DeleteTexture() = 0;
};

}  // namespace game
