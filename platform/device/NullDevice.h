#pragma once
// The backend for logic-only runs: no window, no GL, no device input.

#include "platform/device/Device.h"

namespace engine {

class NullDevice final : public Device {
 public:
  DeviceKind kind() const override { return DeviceKind::None; }
  PollResult PollEvents(RawInput& /*input*/, Screen& /*screen*/) override { return PollResult::Continue; }
  void Present() override {}
  unsigned framebuffer() const override { return 0; }
};

}  // namespace engine
