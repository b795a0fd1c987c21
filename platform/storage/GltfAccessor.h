#pragma once
// Internal to the storage module: reads one glTF accessor into numbers, with every offset
// checked against its buffer so a bad file gives an error instead of a wild read.

#include <optional>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace engine {

struct AccessorValues {
  int components = 0;          // per element: 1 for SCALAR, 3 for VEC3, ...
  std::vector<double> values;  // count * components; normalised integers already in [0, 1] or [-1, 1]
};

/// Accessor `index` of `model`, or empty with `error` set.
std::optional<AccessorValues> ReadAccessor(const tinygltf::Model& model, int index, std::string& error);

}  // namespace engine
