#include "platform/text/Font.h"

namespace engine {

Font::Font(std::string name, std::vector<std::string> faceNames, FaceLoader load)
    : name_(std::move(name)),
      names_(std::move(faceNames)),
      load_(std::move(load)),
      faces_(names_.size(), nullptr),
      tried_(names_.size(), false) {}

const FontFace* Font::Face(std::size_t index) const {
  if (index >= names_.size()) return nullptr;
  if (!tried_[index]) {
    faces_[index] = load_(names_[index]);
    tried_[index] = true;
  }
  return faces_[index];
}

int Font::FirstReadable() const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (Face(i)) return int(i);
  }
  return 0;
}

int Font::FaceFor(char32_t codepoint) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const FontFace* face = Face(i);
    if (face && face->HasGlyph(codepoint)) return int(i);
  }
  return FirstReadable();
}

}  // namespace engine
