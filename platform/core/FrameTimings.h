#pragma once
// Wall time spent in each phase of the last frame, in seconds (for benchmarks).

namespace engine {

struct FrameTimings {
  double input = 0;
  double fixedSteps = 0;
  double update = 0;
  double routines = 0;
  double lateUpdate = 0;
  double render = 0;
  double endOfFrame = 0;
  double destroy = 0;
  int fixedStepCount = 0;
};

}  // namespace engine
