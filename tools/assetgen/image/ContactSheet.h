#pragma once
// A review sheet: every pattern and fabric preview in a labelled grid, in catalog
// order, then every sprite.

#include <filesystem>

#include "common/Generator.h"

namespace assetgen {

/// Reads the previews already written under `output` and writes the sheet as PNG.
void WriteContactSheet(const Output& output, const std::filesystem::path& sheet);

}  // namespace assetgen
