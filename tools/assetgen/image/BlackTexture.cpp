// The plain black texture used as the emission mask of a blinking material.
#include "common/Generator.h"
#include "common/Png.h"

namespace assetgen {
namespace {

void WriteBlackTexture(const Output& output) {
  Image black(4, 4, 3);
  WritePng(output.File("Textures/BlackTexture.png"), black);
}

ASSETGEN_GENERATOR("BlackTexture", WriteBlackTexture);

}  // namespace
}  // namespace assetgen
