/*
 * Filters messages by a shared atomic level and hands those that pass to the installed sink, or to
 * stderr without one, one at a time under a mutex.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<LogLevel> currentLevel{LogLevel::Info};
std::mutex sinkMutex;
LogSink currentSink;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace

void SetLogLevel(LogLevel level) { currentLevel = level; }
LogLevel GetLogLevel() { return currentLevel; }

LogLevel ParseLogLevel(std::string_view text) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    if (text == LevelName(level)) return level;
  }
  return LogLevel::Info;
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex);
  std::swap(currentSink, sink);
  return sink;
}

void LogMessage(LogLevel level, std::string_view message) {
  if (level < currentLevel) return;
  std::lock_guard lock(sinkMutex);
  // The sink runs with sinkMutex held, so it must not log at an enabled level or call SetLogSink
  // itself.
  if (currentSink) {
    currentSink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
}

}  // namespace engine
