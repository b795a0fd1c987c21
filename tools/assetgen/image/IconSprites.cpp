// Interface icons rendered from the Material Design Icons font: white glyphs on
// transparency, centred in a square, so the image widget can tint them.
#include <array>
#include <string>

#include "common/Generator.h"
#include "common/SystemFonts.h"
#include "image/Compose.h"
#include "image/FontFace.h"
#include "image/SdfPainter.h"
#include "image/Shapes.h"

namespace assetgen {
namespace {

constexpr int kIconSize = 96;
constexpr int kGlyphSize = 80;

struct Icon {
  const char* name;
  char32_t codepoint;  // the font's code point for that icon (its CSS name in the comment)
};

constexpr std::array<Icon, 45> kIcons{{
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
    {"Turntable", 0xF5D8},     // animation
    {"Export3d", 0xF1A8},      // cube-send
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

// "Start over": a blank sheet with a plus badge, drawn here so that it cannot be read as
// the circular arrow of undo or refresh.
void WriteStartOverIcon(const Output& output) {
  const glm::dvec2 centre{kIconSize * 0.5, kIconSize * 0.5};
  const glm::dvec2 sheet = centre + glm::dvec2(-6, 0);
  const glm::dvec2 badge = centre + glm::dvec2(22, -22);
  const Rgba white{255, 255, 255, 255};
  SdfPainter painter(kIconSize, kIconSize);
  // The sheet's outline, cut back around the badge so the two stay apart.
  painter.Fill(
      [&](glm::dvec2 p) {
        const double d = shapes::RoundedBox(p - sheet, {26, 34}, 6);
        return std::max(std::max(d, -d - 7), -shapes::Circle(p - badge, 19));
      },
      white);
  painter.Fill(
      [&](glm::dvec2 p) {
        const glm::dvec2 q = p - badge;
        return std::min(shapes::Box(q, {14, 4}), shapes::Box(q, {4, 14}));
      },
      white);
  WritePng(output.File("Sprites/Icons/Reset.png"), painter.Result());
}

void WriteAllIcons(const Output& output) {
  WriteIcons(output);
  WriteStartOverIcon(output);
}

ASSETGEN_GENERATOR("Sprites/Icons", WriteAllIcons);

}  // namespace
}  // namespace assetgen
