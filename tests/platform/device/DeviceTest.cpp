/*
 * Tests creating devices by kind: one without graphics, a headless one with a framebuffer, and a
 * window request that falls back to another kind. Polling a device takes in events and also sets
 * the screen size. The fallback test makes window creation fail through an environment variable
 * and reads the reasons from captured warnings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/RawInput.h"

namespace engine {
namespace {

TEST(Device, NoneHasNoGraphicsAndNeverAsksToQuit) {
  const auto device = CreateDevice(DeviceKind::None, {});
  ASSERT_NE(device, nullptr);
  EXPECT_FALSE(device->hasGraphics());
  RawInput input;
  Screen screen;
  EXPECT_EQ(device->PollEvents(input, screen), PollResult::Continue);
  // Has no expectation: the call just has to return when there are no graphics.
  device->Present();
}

TEST(Device, HeadlessReportsItsFramebufferSizeAsTheScreen) {
  const auto device = CreateDevice(DeviceKind::Headless, {64, 128, "test"});
  // A null device means that this machine offers no GL context, so the test is skipped instead of
  // failed.
  if (!device) GTEST_SKIP() << "no GL context: neither EGL surfaceless nor SDL's offscreen driver is available";
  EXPECT_TRUE(device->hasGraphics());
  // In GL, 0 names the default framebuffer, so the device must have made its own.
  EXPECT_NE(device->framebuffer(), 0u);
  RawInput input;
  Screen screen;
  EXPECT_EQ(device->PollEvents(input, screen), PollResult::Continue);
  EXPECT_EQ(screen.width, 64);
  EXPECT_EQ(screen.height, 128);
}

/// Sets an environment variable for the scope of a test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copies the old value, because the setenv below may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (previous_) setenv(name_, previous_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(Device, AWindowWithoutGlFallsBackAndSaysWhy) {
  const ScopedEnvironment noGlDriver("SDL_VIDEODRIVER", "dummy");  // SDL's dummy driver has no GL
  std::vector<std::string> warnings;
  const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  const auto device = CreateDeviceWithFallback(DeviceKind::Window, {64, 64, "test"});
  // Restored before the assertions: a failing ASSERT returns at once and would leave a sink that
  // refers to the dead `warnings` vector.
  SetLogSink(previous);
  ASSERT_NE(device, nullptr);
  EXPECT_NE(device->kind(), DeviceKind::Window);
  ASSERT_GE(warnings.size(), 2u);
  EXPECT_NE(warnings.front().find("no window rendering"), std::string::npos) << warnings.front();
  EXPECT_NE(warnings.back().find(std::string("falling back to ") + std::string(DeviceKindName(device->kind()))),
            std::string::npos)
      << warnings.back();
}

}  // namespace
}  // namespace engine
