#pragma once
// Conversions between authored (sRGB) colours and the linear values lighting works in.

#include <glm/gtc/color_space.hpp>

#include "platform/math/Math.h"

namespace engine {

/// The linear value of an sRGB colour; alpha is not a colour and stays as it is.
inline Color SrgbToLinear(const Color& color) { return Color(glm::convertSRGBToLinear(Vector3(color)), color.a); }

}  // namespace engine
