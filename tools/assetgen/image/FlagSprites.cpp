// The language buttons' flags, from the colour emoji font: each flag is a pair of
// regional indicator letters that the font's ligatures turn into one colour glyph.
#include <hb-ft.h>
#include <hb.h>

#include <array>
#include <memory>
#include <string>

#include "common/Generator.h"
#include "common/SystemFonts.h"
#include "image/Compose.h"
#include "image/FontFace.h"

namespace assetgen {
namespace {

constexpr int kFlagWidth = 128;

struct Flag {
  const char* languageKey;  // also the name of the language's button
  const char* region;       // ISO 3166 region code
};

constexpr std::array<Flag, 17> kFlags{{
    {"Russian", "RU"}, {"Turkey", "TR"}, {"Serbia", "RS"}, {"Germany", "DE"}, {"China", "CN"},
    {"Spain", "ES"}, {"Greece", "GR"}, {"SaudiArabia", "SA"}, {"UnitedKingdom", "GB"}, {"Sweden", "SE"},
    {"Japan", "JP"}, {"Poland", "PL"}, {"France", "FR"}, {"SouthKorea", "KR"}, {"Portugal", "PT"},
    {"America", "US"}, {"Italy", "IT"},
}};

// The glyph the font's shaping gives for the region's two regional indicators.
unsigned FlagGlyph(FontFace& face, const Flag& flag) {
  std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> font(hb_ft_font_create_referenced(face.Raw()), &hb_font_destroy);
  std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), &hb_buffer_destroy);
  const std::array<std::uint32_t, 2> indicators{0x1F1E6u + std::uint32_t(flag.region[0] - 'A'),
                                                0x1F1E6u + std::uint32_t(flag.region[1] - 'A')};
  hb_buffer_add_utf32(buffer.get(), indicators.data(), int(indicators.size()), 0, int(indicators.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(font.get(), buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  if (count != 1 || glyphs[0].codepoint == 0) {
    throw AssetError(std::string("the emoji font has no flag for ") + flag.languageKey);
  }
  return glyphs[0].codepoint;
}

void WriteFlags(const Output& output) {
  FontFace face(fonts::kNotoColorEmoji);
  for (const Flag& flag : kFlags) {
    const Image glyph = face.RenderColourGlyph(FlagGlyph(face, flag));
    const int height = glyph.height * kFlagWidth / glyph.width;
    WritePng(output.File(std::string("Sprites/Flags/") + flag.languageKey + ".png"),
             ResizeRgba(glyph, kFlagWidth, height));
  }
}

ASSETGEN_GENERATOR("Sprites/Flags", WriteFlags);

}  // namespace
}  // namespace assetgen
