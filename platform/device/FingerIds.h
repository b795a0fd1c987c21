#pragma once
// Gives each finger of a device the engine's id: the lowest one free when it first
// touches, kept until it lifts, as the game's touch code expects.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class FingerIds {
 public:
  /// The engine's id for the device's finger `deviceFinger`.
  int Acquire(std::int64_t deviceFinger) {
    const auto held = std::find(slots_.begin(), slots_.end(), deviceFinger);
    if (held != slots_.end()) return int(held - slots_.begin());
    const auto free = std::find(slots_.begin(), slots_.end(), std::nullopt);
    if (free != slots_.end()) {
      *free = deviceFinger;
      return int(free - slots_.begin());
    }
    slots_.push_back(deviceFinger);
    return int(slots_.size() - 1);
  }

  void Release(std::int64_t deviceFinger) {
    std::replace(slots_.begin(), slots_.end(), std::optional<std::int64_t>(deviceFinger),
                 std::optional<std::int64_t>());
  }

 private:
  std::vector<std::optional<std::int64_t>> slots_;  // index = engine finger id
};

}  // namespace engine
