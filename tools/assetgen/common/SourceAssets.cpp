/*
 * Turns the build's ATELIER_SOURCE_ASSETS_DIR macro into a path.
 */
#include "common/SourceAssets.h"

namespace assetgen {

std::filesystem::path SourceAssetsDir() { return ATELIER_SOURCE_ASSETS_DIR; }

}  // namespace assetgen
