/*
 * Drives coroutines and delayed action calls of components in two passes, one after Update and one
 * at the end of the frame. Start runs a routine at once up to its first wait; after that a pass
 * asks IsDue and lets Step resume the innermost routine of the chain. Stopping marks an entry, and
 * Sweep frees marked ones only while resuming_ is false, so no coroutine is destroyed while it
 * runs. Entries hold plain component pointers, so Forget has to be called before a component is
 * freed.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

void LogRoutineError(const Component& owner, const std::string& name, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogError("routine '{}' of {} on '{}' failed: {}", name, owner.TypeName(), owner.gameObject().name(), e.what());
  } catch (...) {
    LogError("routine '{}' of {} on '{}' failed", name, owner.TypeName(), owner.gameObject().name());
  }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& task : tasks_) DestroyChain(task.root);
}

Routine::Handle RoutineScheduler::Deepest(Routine::Handle root) {
  while (root.promise().child) root = root.promise().child;
  return root;
}

// The child goes first: a promise holds it as a plain handle, so destroying the parent would not
// free it. A null handle ends the recursion.
void RoutineScheduler::DestroyChain(Routine::Handle root) {
  if (!root) return;
  DestroyChain(root.promise().child);
  root.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return;
  tasks_.push_back(Task{&owner, std::move(name), routine.Release()});
  // Step by index: the routine may start others, which grows tasks_.
  const std::size_t index = tasks_.size() - 1;
  // The old value is put back because Start may be called from a running routine or action;
  // sweeping then would shift the entries the outer loop is indexing.
  const bool wasResuming = std::exchange(resuming_, true);
  Step(tasks_[index]);
  resuming_ = wasResuming;
  if (!resuming_) Sweep();
}

void RoutineScheduler::Step(Task& task) {
  // Resumes the innermost routine; finished nested routines hand control back to their
  // parent in the same step, new nested ones get their first run.
  Component* owner = task.owner;
  // Copied because a resume can grow tasks_ and leave `task` dangling; the root handle identifies
  // the entry afterwards.
  const std::string name = task.name;
  const Routine::Handle root = task.root;
  for (;;) {
    Routine::Handle current = Deepest(root);
    current.resume();
    // `task` may have moved (tasks_ grew) or been stopped during resume: re-find it.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.root == root; });
    if (it == tasks_.end() || it->stopped) return;
    Task& live = *it;
    auto& promise = current.promise();
    // An error anywhere in the chain ends the whole routine; it is not passed on to the awaiting
    // parent.
    if (promise.error) {
      LogRoutineError(*owner, name, promise.error);
      live.stopped = true;
      return;
    }
    if (promise.child) continue;  // a nested routine was awaited: run it now
    if (!current.done()) {
      NoteWait(live);
      return;
    }
    if (current == root) {
      live.stopped = true;
      return;
    }
    // A nested routine ended: detach it from its parent and resume the parent.
    Routine::Handle parent = root;
    while (parent.promise().child != current) parent = parent.promise().child;
    parent.promise().child = {};
    current.destroy();
  }
}

void RoutineScheduler::NoteWait(Task& task) {
  const WaitRequest& wait = Deepest(task.root).promise().wait;
  // Waiting 1.5 s from game time 10.0 gives waitUntil 11.5; waitFrame is noted for untimed waits
  // too, as IsDue compares frames first.
  task.waitFrame = time_.frameCount;
  if (wait.kind == WaitKind::Seconds) task.waitUntil = time_.time + wait.seconds;
  if (wait.kind == WaitKind::SecondsRealtime) task.waitUntil = time_.unscaledTime + wait.seconds;
}

bool RoutineScheduler::IsDue(const Task& task, bool endOfFramePhase) const {
  if (task.owner->destroyRequested()) return false;
  const WaitRequest& wait = Deepest(task.root).promise().wait;
  if (endOfFramePhase) return wait.kind == WaitKind::EndOfFrame && task.waitFrame <= time_.frameCount;
  // A wait noted in frame 7 is held for the rest of frame 7, even WaitForSeconds of 0.
  if (task.waitFrame >= time_.frameCount) return false;
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::EndOfFrame: return false;
    // The 1e-9 keeps rounding in the time values from delaying the wait by a frame.
    case WaitKind::Seconds: return time_.time + 1e-9 >= task.waitUntil;
    case WaitKind::SecondsRealtime: return time_.unscaledTime + 1e-9 >= task.waitUntil;
    case WaitKind::Until: return !wait.condition || wait.condition();
  }
  return true;
}

void RoutineScheduler::ResumeAfterUpdate() {
  resuming_ = true;
  // Delayed calls first, by index: an action may add more, which wait for the next pass.
  const std::size_t invokeCount = invokes_.size();
  for (std::size_t i = 0; i < invokeCount; ++i) {
    if (invokes_[i].cancelled || invokes_[i].dueTime > time_.time + 1e-9) continue;
    if (invokes_[i].owner->destroyRequested()) continue;
    // Marked before the call, so the entry runs once and the action can invoke itself again; owner
    // and action are copied as the call may grow invokes_.
    invokes_[i].cancelled = true;
    Component* owner = invokes_[i].owner;
    const std::string action = invokes_[i].action;
    if (const ComponentAction* call = registry_.FindAction(owner->TypeName(), action)) {
      RunGuarded(*owner, action, [&] { (*call)(*owner, ActionArgument{}); });
    } else {
      LogError("Invoke: {} has no action '{}'", owner->TypeName(), action);
    }
  }
  // Counted after the delayed calls, so routines they started are in range, but their fresh
  // waitFrame holds them until the next frame.
  const std::size_t taskCount = tasks_.size();
  for (std::size_t i = 0; i < taskCount; ++i) {
    if (!tasks_[i].stopped && IsDue(tasks_[i], false)) Step(tasks_[i]);
  }
  resuming_ = false;
  Sweep();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  resuming_ = true;
  const std::size_t taskCount = tasks_.size();
  for (std::size_t i = 0; i < taskCount; ++i) {
    if (!tasks_[i].stopped && IsDue(tasks_[i], true)) Step(tasks_[i]);
  }
  resuming_ = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(tasks_, [](Task& task) {
    if (task.stopped) DestroyChain(task.root);
    return task.stopped;
  });
  std::erase_if(invokes_, [](const PendingInvoke& call) { return call.cancelled; });
}

// Stops every routine of the owner with this name. One that stops itself still runs on to its next
// wait, where Step sees the mark.
void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (auto& task : tasks_) {
    if (task.owner == &owner && task.name == name) task.stopped = true;
  }
  if (!resuming_) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& task : tasks_) {
    if (task.owner == &owner) task.stopped = true;
  }
  if (!resuming_) Sweep();
}

std::size_t RoutineScheduler::RunningCount(const Component& owner) const {
  return std::count_if(tasks_.begin(), tasks_.end(),
                       [&](const Task& t) { return t.owner == &owner && !t.stopped; });
}

void RoutineScheduler::Invoke(Component& owner, std::string_view action, float seconds) {
  invokes_.push_back(PendingInvoke{&owner, std::string(action), time_.time + std::max(seconds, 0.0f)});
}

// An empty action matches every call of the owner. Entries are only marked, as ResumeAfterUpdate
// may be looping over them.
void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view action) {
  for (auto& call : invokes_) {
    if (call.owner == &owner && (action.empty() || call.action == action)) call.cancelled = true;
  }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view action) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& call) {
    return !call.cancelled && call.owner == &owner && (action.empty() || call.action == action);
  });
}

void RoutineScheduler::Forget(const Component& owner) {
  StopAll(owner);
  CancelInvoke(owner, {});
  // StopAll swept before the calls were cancelled, so a second sweep drops those. During a pass
  // the entries stay, but their marks are checked before the owner is read.
  if (!resuming_) Sweep();
}

}  // namespace engine
