#pragma once
// The vertex attributes every shader may declare, by name, and the locations the mesh
// upload binds them to. Attributes a mesh lacks read the constant defaults below.

#include <array>
#include <string_view>

#include "platform/math/Math.h"

namespace engine::vertexlayout {

enum Attribute : unsigned { kPosition, kNormal, kTangent, kUV, kUV2, kColor, kCount };

struct AttributeInfo {
  std::string_view name;  // the `in` variable of a vertex shader
  Vector4 missingValue;   // what the shader reads when the mesh has no such stream
};

inline constexpr std::array<AttributeInfo, kCount> kAttributes{{
    {"a_Position", {0, 0, 0, 1}},
    {"a_Normal", {0, 0, -1, 0}},  // facing a camera that looks along +z
    {"a_Tangent", {1, 0, 0, 1}},
    {"a_UV", {0, 0, 0, 0}},
    {"a_UV2", {0, 0, 0, 0}},
    {"a_Color", {1, 1, 1, 1}},
}};

}  // namespace engine::vertexlayout
