#pragma once
// A font as a text widget uses it: a primary face and the faces that supply the glyphs it
// lacks, tried in order for each character, so mixed-script text shows no empty boxes.

#include <string>
#include <vector>

#include "platform/text/FontFace.h"

namespace engine {

class Font {
 public:
  Font(std::string name, std::vector<const FontFace*> faces) : name_(std::move(name)), faces_(std::move(faces)) {}

  const std::string& name() const { return name_; }
  const FontFace& primary() const { return *faces_.front(); }
  const std::vector<const FontFace*>& faces() const { return faces_; }
  /// Index into faces() of the first face that has the character; 0 when none has it.
  int FaceFor(char32_t codepoint) const;

 private:
  std::string name_;
  std::vector<const FontFace*> faces_;
};

}  // namespace engine
