#pragma once
// Reads a shader stage's GLSL file and prepares it for compiling: `#include "File.glsl"`
// lines are replaced by that file (from the same folder), and each keyword of the
// material becomes a `#define` after the `#version` line. `#line` directives keep the
// compiler's line numbers pointing into the original file.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace engine {

/// The prepared text of `dir/fileName`; nullopt, with `error` naming the file, when it
/// or one of its includes cannot be read.
std::optional<std::string> LoadShaderSource(const std::filesystem::path& dir, const std::string& fileName,
                                            const std::set<std::string>& keywords, std::string& error);

}  // namespace engine
