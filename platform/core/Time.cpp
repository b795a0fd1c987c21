/*
 * Advances the scaled and unscaled clocks once per frame and turns scaled time into a number of
 * fixed steps, carrying the remainder over.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Time::BeginFrame(float realSeconds) {
  unscaledDeltaTime = std::max(realSeconds, 0.0f);
  deltaTime = unscaledDeltaTime * timeScale;
  frameDeltaTime_ = deltaTime;
  // The first frame leaves both clocks at 0.
  if (frameCount > 0) {
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
  }
  ++frameCount;

  fixedAccumulator_ += deltaTime;
  // The epsilon keeps 0.04 s of frames at 0.02 s steps from losing a step to rounding.
  int steps = int(std::floor((fixedAccumulator_ + 1e-7) / fixedDeltaTime));
  if (steps > maxFixedStepsPerFrame) {
    steps = maxFixedStepsPerFrame;
    fixedAccumulator_ = 0;
  } else {
    // With 0.05 s gathered and 0.02 s steps, two run and 0.01 s stays. The clamp absorbs a step
    // granted early by the epsilon.
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - steps * double(fixedDeltaTime));
  }
  return steps;
}

void Time::BeginFixedStep() {
  inFixedStep = true;
  fixedTime += fixedDeltaTime;
  deltaTime = fixedDeltaTime;
}

void Time::EndFixedSteps() {
  inFixedStep = false;
  deltaTime = frameDeltaTime_;
}

}  // namespace engine
