#pragma once
// A font as a text widget uses it: a primary face and the faces that supply the glyphs it
// lacks, tried in order for each character, so mixed-script text shows no empty boxes. A
// face is read when a character first needs it, so text in one script never loads the
// large CJK and Korean fallbacks. Where the fallbacks are fetched on demand (the web), a
// character that no readable face has asks for the faces that could not be read, and faces
// that failed are read again once the platform reports new font files.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.h"

namespace engine {

/// Sets what is called with the file name of each face that could not be read when a
/// character is in none of a font's readable faces; empty (the default) where every font
/// file is there from the start.
void SetMissingFaceHandler(std::function<void(std::string_view fileName)> handler);
/// Reports that font files were added: faces that could not be read are tried again.
void NoteFontFilesAdded();
/// Counts the reports of NoteFontFilesAdded, so that layouts can tell when to be redone.
int FontFilesGeneration();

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
  void AskForMissingFace() const;

  std::string name_;
  std::vector<std::string> names_;
  FaceLoader load_;
  mutable std::vector<const FontFace*> faces_;  // by index, once read
  mutable std::vector<int> triedAt_;  // FontFilesGeneration() of the last try, -1 never
};

}  // namespace engine
