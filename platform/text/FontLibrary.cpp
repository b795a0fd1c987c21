/*
 * Turns a name or role into a cached Font whose faces come from a second cache with one entry per
 * file name. Get first makes sure that the font's own face can be read, then builds the trying
 * order with FallbackChain and gives the Font a loader that calls back into Face. The other faces
 * are read only when the Font asks for them.
 */
#include "platform/text/FontLibrary.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The order in which text fonts supply missing characters: Latin/Cyrillic/Greek, Arabic,
// Chinese, Japanese, Korean.
constexpr std::array<std::string_view, 5> kTextFonts = {FontLibrary::kRegular, FontLibrary::kArabic,
                                                        FontLibrary::kFallback, FontLibrary::kJapanese,
                                                        FontLibrary::kKorean};

// A string that is no role is taken as a file name. The result may view the argument's characters,
// so Get copies it before storing it.
std::string_view FileForRole(std::string_view nameOrRole) {
  if (nameOrRole == "regular" || nameOrRole.empty()) return FontLibrary::kRegular;
  if (nameOrRole == "fallback") return FontLibrary::kFallback;
  if (nameOrRole == "korean") return FontLibrary::kKorean;
  if (nameOrRole == "icon") return FontLibrary::kIcon;
  return nameOrRole;
}

}  // namespace

const FontFace* FontLibrary::Face(std::string_view fileName) {
  const auto known = faces_.find(fileName);
  // A failed entry is final only within its generation; after new font files are reported the
  // lookup falls through to another try.
  if (known != faces_.end() && (known->second.face || known->second.triedAt == FontFilesGeneration())) {
    return known->second.face.get();
  }
  const int generation = FontFilesGeneration();
  std::unique_ptr<FontFace> face;
  std::string error = "not found";
  for (const char* extension : {".ttf", ".otf"}) {
    const auto file = root_ / "Fonts" / (std::string(fileName) + extension);
    if (std::filesystem::exists(file)) {
      face = FontFace::Load(file, error);
      // The first extension that exists decides: when a .ttf fails to load, the .otf is not tried.
      break;
    }
  }
  if (!face && known == faces_.end()) LogWarning("font \"Fonts/{}\": {}", fileName, error);
  // Reached only when there was no entry or it held no face, so no face already handed out is
  // destroyed here.
  LoadedFace& entry = faces_[std::string(fileName)];
  entry = {std::move(face), generation};
  return entry.face.get();
}

std::vector<std::string> FontLibrary::FallbackChain(std::string_view fileName) {
  std::vector<std::string> chain;
  const auto add = [&chain](std::string_view name) {
    if (std::find(chain.begin(), chain.end(), name) == chain.end()) chain.emplace_back(name);
  };
  // A CJK face draws Han, kana and CJK punctuation; the letters of alphabetic scripts come
  // from the faces drawn for them, so a Polish or Turkish word never mixes two designs.
  if (fileName == kFallback || fileName == kJapanese) {
    // For kJapanese the chain becomes kRegular, kArabic, kJapanese, kFallback, kKorean, as add
    // skips names already present. The regular face, if readable, is then also the primary that
    // sets the line metrics.
    for (std::string_view name : {kRegular, kArabic}) add(name);
  }
  add(fileName);
  for (std::string_view name : kTextFonts) add(name);
  return chain;
}

const Font* FontLibrary::Get(std::string_view nameOrRole) {
  const std::string_view fileName = FileForRole(nameOrRole);
  if (auto it = fonts_.find(fileName); it != fonts_.end()) return it->second.get();
  const FontFace* primary = Face(fileName);
  if (!primary) {
    // Ends the recursion below, as the regular font has no other font to stand in for it.
    if (fileName == kRegular) return nullptr;
    const Font* regular = Get(kRegular);
    fonts_.emplace(std::string(fileName), regular ? std::make_unique<Font>(*regular) : nullptr);
    return regular;
  }
  auto font = std::make_unique<Font>(std::string(fileName), FallbackChain(fileName),
                                     [this](std::string_view name) { return Face(name); });
  return fonts_.emplace(std::string(fileName), std::move(font)).first->second.get();
}

}  // namespace engine
