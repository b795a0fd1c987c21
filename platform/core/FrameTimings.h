#pragma once
// Wall time spent in each phase of the last frame, in seconds (for benchmarks, the state
// dump's "frameTimings" and, once a second, a debug log line).

#include <string>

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

  /// Every phase, in this order, with its name.
  template <typename Visit>
  void ForEachPhase(Visit visit) const {
    visit("input", input);
    visit("fixedSteps", fixedSteps);
    visit("update", update);
    visit("routines", routines);
    visit("lateUpdate", lateUpdate);
    visit("render", render);
    visit("endOfFrame", endOfFrame);
    visit("destroy", destroy);
  }
};

/// "frame N: input 0.01 ms, fixedSteps 0.20 ms (1 step), ...": the phases in milliseconds.
std::string DescribeFrameTimings(const FrameTimings& timings, long long frame);
/// Logs DescribeFrameTimings at debug level every 60th frame while the log shows debug lines.
void LogFrameTimings(const FrameTimings& timings, long long frame);

}  // namespace engine
