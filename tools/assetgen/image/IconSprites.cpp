// Interface icons rendered from the Material Design Icons font: white glyphs on
// transparency, centred in a square, so the image widget can tint them.
#include <array>
#include <string>

#include "common/Generator.h"
#include "common/SystemFonts.h"
#include "image/Compose.h"
#include "image/FontFace.h"

namespace assetgen {
namespace {

constexpr int kIconSize = 96;
constexpr int kGlyphSize = 80;

struct Icon {
  const char* name;
  char32_t codepoint;  // the font's code point for that icon (its CSS name in the comment)
};

constexpr std::array<Icon, 44> kIcons{{
    {"Back", 0xF04D},          // arrow-left
    {"Close", 0xF156},         // close
    {"ZoomIn", 0xF34B},        // magnify-plus
    {"ZoomOut", 0xF34A},       // magnify-minus
    {"RotateLeft", 0xF465},    // rotate-left
    {"RotateRight", 0xF467},   // rotate-right
    {"Rotate3d", 0xF464},      // rotate-3d
    {"Copy", 0xF18F},          // content-copy
    {"Paste", 0xF192},         // content-paste
    {"Duplicate", 0xF191},     // content-duplicate
    {"Save", 0xF193},          // content-save
    {"Load", 0xF24B},          // folder
    {"Share", 0xF497},         // share-variant
    {"Settings", 0xF493},      // settings
    {"SoundOn", 0xF57E},       // volume-high
    {"SoundOff", 0xF581},      // volume-off
    {"MusicOn", 0xF387},       // music-note
    {"MusicOff", 0xF38A},      // music-note-off
    {"Trash", 0xF1C0},         // delete
    {"Plus", 0xF415},          // plus
    {"Next", 0xF142},          // chevron-right
    {"Previous", 0xF141},      // chevron-left
    {"Palette", 0xF3D8},       // palette
    {"Pattern", 0xF13A},       // checkerboard
    {"Fabric", 0xF50C},        // texture
    {"Ribbon", 0xF460},        // ribbon
    {"Gem", 0xF1C8},           // diamond
    {"Check", 0xF12C},         // check
    {"Info", 0xF2FD},          // information-outline
    {"Help", 0xF625},          // help-circle-outline
    {"Undo", 0xF54C},          // undo
    {"Redo", 0xF44E},          // redo
    {"Reset", 0xF450},         // refresh
    {"Focus", 0xF2F1},         // image-filter-center-focus
    {"Move", 0xF041},          // arrow-all
    {"Scale", 0xF04C},         // arrow-expand-all
    {"MatchSleeves", 0xF4E1},  // swap-horizontal
    {"Dress", 0xF2C8},         // hanger
    {"Brush", 0xF27C},         // format-paint
    {"Camera", 0xF100},        // camera
    {"Image", 0xF2E9},         // image
    {"Home", 0xF2DC},          // home
    {"Star", 0xF4CE},          // star
    {"Heart", 0xF2D1},         // heart
}};

void WriteIcons(const Output& output) {
  FontFace font(fonts::kMaterialDesignIcons);
  for (const Icon& icon : kIcons) {
    const GlyphBitmap glyph = font.RenderCodepoint(icon.codepoint, kGlyphSize);
    Image image(kIconSize, kIconSize, 4);
    // Centre the glyph's ink box, not its advance box.
    const int penX = (kIconSize - glyph.width) / 2 - glyph.left;
    const int baseline = (kIconSize - glyph.height) / 2 + glyph.top;
    DrawGlyph(image, glyph, penX, baseline, {255, 255, 255, 255});
    WritePng(output.File(std::string("Sprites/Icons/") + icon.name + ".png"), image);
  }
}

ASSETGEN_GENERATOR("Sprites/Icons", WriteIcons);

}  // namespace
}  // namespace assetgen
