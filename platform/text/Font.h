#pragma once
// A font as a text widget uses it: a primary face and the faces that supply the glyphs it
// lacks, tried in order for each character, so mixed-script text shows no empty boxes. A
// face is read when a character first needs it, so text in one script never loads the
// large CJK and Korean fallbacks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.h"

namespace engine {

class Font {
 public:
  /// A face by file name; null when it cannot be read.
  using FaceLoader = std::function<const FontFace*(std::string_view fileName)>;

  /// `faceNames`, in the order they are tried, must hold at least one face `load` can read.
  Font(std::string name, std::vector<std::string> faceNames, FaceLoader load);

  const std::string& name() const { return name_; }
  /// The first face that can be read (its metrics set the lines).
  const FontFace& primary() const { return *Face(std::size_t(FirstReadable())); }
  std::size_t faceCount() const { return names_.size(); }
  /// Face `index` in trying order, read on first use; null when it cannot be read.
  const FontFace* Face(std::size_t index) const;
  /// Index of the first face that has the character; the primary's when none has it.
  int FaceFor(char32_t codepoint) const;

 private:
  int FirstReadable() const;

  std::string name_;
  std::vector<std::string> names_;
  FaceLoader load_;
  mutable std::vector<const FontFace*> faces_;  // by index, once read
  mutable std::vector<bool> tried_;
};

}  // namespace engine
