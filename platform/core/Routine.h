#pragma once
// Frame-stepped routines on C++20 coroutines. A routine is a member coroutine of a
// component returning Routine; it waits with
//   co_await NextFrame{};            resume on the next frame, after Update
//   co_await EndOfFrame{};           resume after this frame is rendered
//   co_await WaitForSeconds{1.5f};   resume once 1.5 s of game time have passed
//   co_await WaitForSecondsRealtime{0.5f};
//   co_await WaitUntil{[&] { return ready; }};
//   co_await OtherRoutine();         run a nested routine to its end, then go on
// Start one with Component::StartCoroutine. Capture nothing by reference that may die
// before the routine ends: a member coroutine of a component is safe because the
// routine stops when its component is destroyed or its object goes inactive.

#include <exception>
#include <functional>
#include <utility>

#include "platform/core/CoroutineHeader.h"

namespace engine {

enum class WaitKind { None, Frame, EndOfFrame, Seconds, SecondsRealtime, Until };

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};

/// What a suspended routine waits for; filled by the awaitables above.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Suspend {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitRequest wait;
    Handle child;  // a nested routine this one waits for
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    Suspend await_transform(NextFrame) { return Wait(WaitKind::Frame); }
    Suspend await_transform(EndOfFrame) { return Wait(WaitKind::EndOfFrame); }
    Suspend await_transform(WaitForSeconds w) { return Wait(WaitKind::Seconds, w.seconds); }
    Suspend await_transform(WaitForSecondsRealtime w) { return Wait(WaitKind::SecondsRealtime, w.seconds); }
    Suspend await_transform(WaitUntil w) {
      Wait(WaitKind::Until);
      wait.condition = std::move(w.condition);
      return {};
    }
    Suspend await_transform(Routine&& nested) {
      wait = {};
      child = nested.Release();
      return {};
    }

   private:
    Suspend Wait(WaitKind kind, float seconds = 0) {
      wait = WaitRequest{kind, seconds, {}};
      return {};
    }
  };

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return bool(handle_); }
  /// Hands the coroutine to the scheduler, which destroys it when it ends.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
