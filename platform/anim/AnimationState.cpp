/*
 * Maps a state's free-running time into its clip's range according to the wrap mode; a clip
 * without length gives 0.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationState::WrappedTime() const {
  const float len = length();
  if (len <= 0) return 0;
  switch (wrapMode_) {
    case WrapMode::Loop: {
      const float t = std::fmod(time, len);
      // fmod keeps the sign: with length 1, -0.25 becomes 0.75.
      return t < 0 ? t + len : t;
    }
    case WrapMode::PingPong: {
      const float t = std::fmod(std::abs(time), 2 * len);
      // With length 2, time 3 is on the way back and gives 4 - 3 = 1.
      return t > len ? 2 * len - t : t;
    }
    default: return std::clamp(time, 0.0f, len);
  }
}

}  // namespace engine
