/*
 * Finds for a character the first face in a font's list that has it, reading faces through the
 * loader only as the search reaches them. A process-wide counter of font file reports decides when
 * a failed face is tried again. A process-wide handler is told which faces are still unreadable
 * when a character is found in none.
 */
#include "platform/text/Font.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so the handler can be set even during static
// initialisation.
std::function<void(std::string_view)>& MissingFaceHandler() {
  static std::function<void(std::string_view)> handler;
  return handler;
}

std::atomic<int> fontFilesGeneration{0};

}  // namespace

void SetMissingFaceHandler(std::function<void(std::string_view fileName)> handler) {
  MissingFaceHandler() = std::move(handler);
}

void NoteFontFilesAdded() { ++fontFilesGeneration; }

int FontFilesGeneration() { return fontFilesGeneration.load(); }

Font::Font(std::string name, std::vector<std::string> faceNames, FaceLoader load)
    : name_(std::move(name)),
      names_(std::move(faceNames)),
      load_(std::move(load)),
      faces_(names_.size(), nullptr),
      triedAt_(names_.size(), -1) {}

const FontFace* Font::Face(std::size_t index) const {
  if (index >= names_.size()) return nullptr;
  const int generation = FontFilesGeneration();
  // A failed face is tried once per generation: with both numbers at 0 the loader is not called
  // again, and a counter of 1 lets it through.
  if (!faces_[index] && triedAt_[index] != generation) {
    faces_[index] = load_(names_[index]);
    triedAt_[index] = generation;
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
  // Line breaks and other control characters are drawn by no face.
  if (codepoint >= 0x20 && (codepoint < 0x7F || codepoint > 0x9F)) AskForMissingFace();
  return FirstReadable();
}

void Font::AskForMissingFace() const {
  const auto& handler = MissingFaceHandler();
  if (!handler) return;
  // Every face that could not be read: which one has the character is known only once read.
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (!Face(i)) handler(names_[i]);
  }
}

}  // namespace engine
