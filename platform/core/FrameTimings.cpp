/*
 * Formats one frame's phase times as a single line of text and, at debug level, logs it at
 * intervals of 60 frames.
 */
#include "platform/core/FrameTimings.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace engine {

std::string DescribeFrameTimings(const FrameTimings& timings, long long frame) {
  std::string line = fmt::format("frame {}:", frame);
  const char* separator = " ";
  timings.ForEachPhase([&](const char* name, double seconds) {
    line += fmt::format("{}{} {:.2f} ms", separator, name, seconds * 1000);
    // Compared as a string_view because comparing two const char pointers would compare addresses,
    // not text.
    if (std::string_view(name) == "fixedSteps") line += fmt::format(" ({} steps)", timings.fixedStepCount);
    separator = ", ";
  });
  return line;
}

void LogFrameTimings(const FrameTimings& timings, long long frame) {
  // Checked before formatting, so frames that log nothing do not build the string.
  if (GetLogLevel() > LogLevel::Debug || frame % 60 != 0) return;
  LogDebug("{}", DescribeFrameTimings(timings, frame));
}

}  // namespace engine
