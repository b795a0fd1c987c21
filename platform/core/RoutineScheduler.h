#pragma once
// Runs the frame-stepped routines and delayed calls of every component. A wait set
// during frame N resumes at the earliest in frame N + 1, except EndOfFrame, which
// resumes after frame N is rendered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;
class ComponentRegistry;
struct Time;

class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, const ComponentRegistry& registry) : time_(time), registry_(registry) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void Start(Component& owner, Routine routine, std::string name);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  std::size_t RunningCount(const Component& owner) const;

  void Invoke(Component& owner, std::string_view action, float seconds);
  void CancelInvoke(const Component& owner, std::string_view action);
  bool IsInvoking(const Component& owner, std::string_view action) const;
  /// Forgets everything of a component that is going away.
  void Forget(const Component& owner);

  /// After Update: due delayed calls, then routines waiting for frames, time or a condition.
  void ResumeAfterUpdate();
  /// After rendering: routines waiting for the end of the frame.
  void ResumeAtEndOfFrame();

 private:
  struct Task {
    Component* owner;
    std::string name;
    Routine::Handle root;
    std::int64_t waitFrame = 0;  // frame in which the current wait began
    double waitUntil = 0;        // game or real time at which a timed wait ends
    bool stopped = false;
  };
  struct PendingInvoke {
    Component* owner;
    std::string action;
    double dueTime;
    bool cancelled = false;
  };

  void Step(Task& task);
  void NoteWait(Task& task);
  bool IsDue(const Task& task, bool endOfFramePhase) const;
  void Sweep();
  static Routine::Handle Deepest(Routine::Handle root);
  static void DestroyChain(Routine::Handle root);

  const Time& time_;
  const ComponentRegistry& registry_;
  std::vector<Task> tasks_;
  std::vector<PendingInvoke> invokes_;
  bool resuming_ = false;
};

}  // namespace engine
