#pragma once
// The hand-written assets folder of the source tree (catalogs the generators read).

#include <filesystem>

namespace assetgen {

/// The source tree's assets/ folder, fixed at build time.
std::filesystem::path SourceAssetsDir();

}  // namespace assetgen
