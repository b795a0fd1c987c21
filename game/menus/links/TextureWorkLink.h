#pragma once
// Whether the design controller on "ScriptsHolder" is capturing a texture right now (the
// rotation arrows stay hidden meanwhile).

namespace game {

class TextureWorkLink {
 public:
  virtual ~TextureWorkLink() = default;
  virtual bool IsCreatingTexture() const = 0;
};

}  // namespace game
