// One generator per pattern mask: the mask and its small preview.
#include "common/Generator.h"
#include "common/SourceAssets.h"
#include "image/Catalogs.h"
#include "image/MaskImage.h"

namespace assetgen {
namespace {

constexpr int kMaskSize = 1024;
constexpr int kPreviewSize = 256;

void WritePattern(const PatternMask& mask, const Output& output) {
  const auto catalogs = SourceAssetsDir() / "XML";
  const auto patterns = ReadPatternCatalog(catalogs / "Patterns.xml");
  // The lookup runs before any rendering, and a colour count that differs from the catalog's
  // throws, so a mask that disagrees with the catalog leaves no image behind.
  const auto& entry = FindCatalogPattern(patterns, mask.name);
  if (entry.numOfColors != mask.numOfColors) {
    throw AssetError("pattern " + mask.name + " takes " + std::to_string(mask.numOfColors) +
                     " colours but the catalog says " + std::to_string(entry.numOfColors));
  }
  const Image image = RenderMask(mask, kMaskSize);
  WritePng(output.File("Textures/ChannelMaps/" + mask.name + ".png"), image);
  WritePng(output.File("Textures/ChannelMapsPreview/" + mask.name + ".png"), MaskPreview(image, kPreviewSize));
}

// Runs during static initialisation and registers one generator per mask. Capturing the mask by
// reference works because PatternMasks() returns a const list with static storage, so the elements
// neither move nor disappear before main runs the generators.
[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& mask : PatternMasks()) {
    GeneratorRegistration("ChannelMaps/" + mask.name, [&mask](const Output& output) { WritePattern(mask, output); });
  }
  return true;
}();

}  // namespace
}  // namespace assetgen
