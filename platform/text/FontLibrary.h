#pragma once
// The fonts of an interface, loaded on first use from "Fonts/" under the resource root
// (".ttf" or ".otf"). A font is asked for by file name without extension or by role:
// "regular", "fallback", "korean" or "icon". Every text font falls back on the others for
// characters it lacks; the CJK fonts take Latin, Cyrillic, Greek and Arabic letters from
// the regular and Arabic faces first; a fallback face is read when a character first needs
// it. A missing font logs its name once and gives the regular font; it is read again after
// font files are reported added (NoteFontFilesAdded, the web's fonts fetched on demand).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/Font.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr std::string_view kRegular = "NotoSans-Regular";
  static constexpr std::string_view kFallback = "NotoSansCJKsc-Subset";
  static constexpr std::string_view kArabic = "NotoSansArabic-Regular";
  static constexpr std::string_view kJapanese = "NotoSansCJKjp-Subset";
  static constexpr std::string_view kKorean = "NanumGothic";
  static constexpr std::string_view kIcon = "materialdesignicons-webfont";

  explicit FontLibrary(std::filesystem::path resourcesRoot) : root_(std::move(resourcesRoot)) {}

  /// The font by name or role; nullptr only when not even the regular font can be read.
  const Font* Get(std::string_view nameOrRole);

 private:
  const FontFace* Face(std::string_view fileName);
  /// The faces a font tries, by file name: its own and every text font, once each.
  static std::vector<std::string> FallbackChain(std::string_view fileName);

  std::filesystem::path root_;
  struct LoadedFace {
    std::unique_ptr<FontFace> face;  // null: failed to load
    int triedAt = 0;                 // FontFilesGeneration() of the last try
  };
  std::map<std::string, LoadedFace, std::less<>> faces_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
};

}  // namespace engine
