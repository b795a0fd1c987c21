/*
 * Paints one RGB overview picture from previews already on disk, so the generators that write them
 * must have run. CatalogSections turns the catalogs and the sprite folder into labels and file
 * paths without opening a picture. WriteContactSheet sums the section heights to allocate the
 * sheet, and DrawSection then loads, fits and labels each picture in turn.
 */
#include "image/ContactSheet.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/Png.h"
#include "common/SourceAssets.h"
#include "common/SystemFonts.h"
#include "image/Catalogs.h"
#include "image/Compose.h"
#include "image/MaskImage.h"

namespace assetgen {
namespace {

constexpr int kColumns = 8;
constexpr int kTile = 256;
constexpr int kGap = 16;
constexpr int kLabelHeight = 34;
constexpr int kHeadingHeight = 64;
constexpr Rgba kInk{60, 52, 64, 255};

struct SheetEntry {
  std::string label;
  std::filesystem::path preview;
  std::optional<std::array<Rgba, 3>> slotColours;  // a pattern's mask preview is shown in these
};

struct Section {
  std::string heading;
  std::vector<SheetEntry> entries;
  bool onBackdrop = false;  // sprites are mostly white: show them on a tinted tile
};

constexpr Rgba kBackdrop{150, 122, 150, 255};

// Fits a picture into a tile, keeping its aspect, centred.
void DrawFitted(Image& sheet, const Image& picture, int x, int y) {
  // The cap at 1.0 leaves small pictures at their own size. A 512 × 128 picture gets scale 0.5,
  // becomes 256 × 64 and starts 96 pixels below the top of its tile.
  const double scale = std::min(1.0, double(kTile) / std::max(picture.width, picture.height));
  // A very thin picture could truncate to zero pixels, so each side is kept at 1 or more.
  const int width = std::max(1, int(picture.width * scale)), height = std::max(1, int(picture.height * scale));
  const Image fitted = scale < 1.0 ? ResizeRgba(picture, width, height) : picture;
  Blit(sheet, fitted, x + (kTile - width) / 2, y + (kTile - height) / 2);
}

int SectionHeight(const Section& section) {
  // Rounds up to whole rows: 8 entries take one row, 9 take two, and an empty section keeps only
  // its heading.
  const int rows = (int(section.entries.size()) + kColumns - 1) / kColumns;
  return kHeadingHeight + rows * (kTile + kLabelHeight + kGap);
}

void DrawSection(Image& sheet, FontFace& font, const Section& section, int top) {
  DrawText(sheet, font, section.heading, kGap, top + 44, 34, kInk);
  for (std::size_t i = 0; i < section.entries.size(); ++i) {
    const int x = kGap + int(i % kColumns) * (kTile + kGap);
    // The row pitch must match SectionHeight, or sections overlap. Entry 9 falls in column 1, row
    // 1, at x = 16 + 272 = 288 and y = top + 64 + 306.
    const int y = top + kHeadingHeight + int(i / kColumns) * (kTile + kLabelHeight + kGap);
    if (section.onBackdrop) {
      // Painted before the picture, which is blended over it, so the tint shows through
      // transparent pixels.
      for (int ty = 0; ty < kTile; ++ty) {
        for (int tx = 0; tx < kTile; ++tx) BlendPixel(sheet, x + tx, y + ty, kBackdrop, 1.0);
      }
    }
    const SheetEntry& entry = section.entries[i];
    const Image picture = ReadPng(entry.preview);
    // Masks are coloured before fitting, so any averaging mixes finished colours and not mask
    // values.
    DrawFitted(sheet, entry.slotColours ? ColourPreview(picture, *entry.slotColours) : picture, x, y);
    DrawText(sheet, font, section.entries[i].label, x + 4, y + kTile + 24, 20, kInk);
  }
}

// The order of the returned sections is their order on the sheet.
std::vector<Section> CatalogSections(const Output& output) {
  const auto catalogs = SourceAssetsDir() / "XML";
  const auto palette = ReadColourCatalog(catalogs / "ColorsForDressPart.xml");
  Section patterns{"Patterns", {}};
  // The preview path is built from the channel map name, so a preview that was not written is
  // noticed only when DrawSection reads it.
  for (const auto& p : ReadPatternCatalog(catalogs / "Patterns.xml")) {
    patterns.entries.push_back({std::to_string(p.id) + "  " + p.nameOfChannelMap + "  (" +
                                    std::to_string(p.numOfColors) + ")",
                                output.root / "Textures/ChannelMapsPreview" / (p.nameOfChannelMap + ".png"),
                                SlotColours(p, palette)});
  }
  Section fabrics{"Fabrics", {}};
  for (const auto& f : ReadFabricCatalog(catalogs / "Materials.xml")) {
    fabrics.entries.push_back({std::to_string(f.id) + "  " + f.nameOfDetailNormalMap,
                               output.root / "Textures/DetailNormalMapsPreview" / (f.nameOfDetailNormalMap + ".png"), std::nullopt});
  }
  Section sprites{"Sprites", {}, true};
  // Throws filesystem_error when the Sprites folder does not exist. Labels keep the subfolder, so
  // Sprites/A/b.png becomes A/b.
  for (const auto& file : std::filesystem::recursive_directory_iterator(output.root / "Sprites")) {
    if (file.path().extension() != ".png") continue;
    sprites.entries.push_back({std::filesystem::relative(file.path(), output.root / "Sprites").replace_extension().string(),
                               file.path(), std::nullopt});
  }
  // Directory iteration has no specified order; sorting by label gives the sheet a stable one.
  std::sort(sprites.entries.begin(), sprites.entries.end(),
            [](const SheetEntry& a, const SheetEntry& b) { return a.label < b.label; });
  return {patterns, fabrics, sprites};
}

}  // namespace

void WriteContactSheet(const Output& output, const std::filesystem::path& sheetPath) {
  const std::vector<Section> sections = CatalogSections(output);
  // Drawing starts at 0, so this extra gap ends up as the margin below the last section.
  int height = kGap;
  for (const auto& section : sections) height += SectionHeight(section);
  Image sheet(kGap + kColumns * (kTile + kGap), height, 3);
  std::fill(sheet.pixels.begin(), sheet.pixels.end(), std::uint8_t(246));
  FontFace font(fonts::kNotoSans);
  int top = 0;
  for (const auto& section : sections) {
    DrawSection(sheet, font, section, top);
    top += SectionHeight(section);
  }
  // A bare file name has no parent folder to create.
  if (sheetPath.has_parent_path()) std::filesystem::create_directories(sheetPath.parent_path());
  WritePng(sheetPath, sheet);
}

}  // namespace assetgen
