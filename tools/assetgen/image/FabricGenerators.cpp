// One generator per fabric: its detail normal map and a lit preview.
#include "common/Generator.h"
#include "image/Fabric.h"
#include "image/NormalMap.h"

namespace assetgen {
namespace {

constexpr int kMapSize = 512;

// The preview is shaded from the very map that is written, so both show the same relief.
void WriteFabric(const Fabric& fabric, const Output& output) {
  const Image map = NormalMapFromHeight(fabric.height, kMapSize, fabric.strength);
  WritePng(output.File("Textures/DetailNormalMaps/" + fabric.name + ".png"), map);
  WritePng(output.File("Textures/DetailNormalMapsPreview/" + fabric.name + ".png"),
           ShadedPreview(map, fabric.previewTint, fabric.previewShine));
}

// Registers the generators during static initialisation. Fabrics() builds its list on first call,
// so initialisation order between files does not matter, and the list is static, so the captured
// references stay valid.
[[maybe_unused]] const bool kRegistered = [] {
  for (const auto& fabric : Fabrics()) {
    GeneratorRegistration("DetailNormalMaps/" + fabric.name, [&fabric](const Output& output) { WriteFabric(fabric, output); });
  }
  return true;
}();

}  // namespace
}  // namespace assetgen
