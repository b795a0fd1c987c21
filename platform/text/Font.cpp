#include "platform/text/Font.h"

namespace engine {

int Font::FaceFor(char32_t codepoint) const {
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i]->HasGlyph(codepoint)) return int(i);
  }
  return 0;
}

}  // namespace engine
