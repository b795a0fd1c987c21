#pragma once
// Frame and fixed-step clocks. While FixedUpdate runs, deltaTime reads the fixed step.

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  /// Game time at the start of this frame (scaled).
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  std::int64_t frameCount = 0;
  /// Frames per second the loop aims for; <= 0 runs unpaced.
  int targetFrameRate = 60;
  /// The most fixed steps one frame runs; time beyond them is dropped.
  int maxFixedStepsPerFrame = 5;
  bool inFixedStep = false;

  /// Starts a frame that took `realSeconds`; returns how many fixed steps are due.
  int BeginFrame(float realSeconds);
  void BeginFixedStep();
  void EndFixedSteps();

 private:
  double fixedAccumulator_ = 0;
  float frameDeltaTime_ = 0;
};

}  // namespace engine
