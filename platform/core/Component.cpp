/*
 * Gives components short routes to their object, scene and engine, and forwards timed work to the
 * engine's routine scheduler. Everything goes through `gameObject_`, so apart from SetEnabled
 * these methods generally need a component that is attached to an object. The scheduler calls pass
 * the component itself along as the owner of the routine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again returns here, so the scene hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already updated when the scene is told. Before attachment there is no scene to
  // tell, and just the flag is kept.
  if (gameObject_) scene().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::StartCoroutine(Routine routine, std::string name) {
  // Only the object's activity counts; a disabled component on an active object may still start
  // routines.
  if (!gameObject_->activeInHierarchy()) {
    LogWarning("routine '{}' not started: '{}' is inactive", name, gameObject_->name());
    return;
  }
  engine().routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(std::string_view name) { engine().routines().Stop(*this, name); }
void Component::StopAllCoroutines() { engine().routines().StopAll(*this); }
void Component::Invoke(std::string_view action, float seconds) { engine().routines().Invoke(*this, action, seconds); }
void Component::CancelInvoke(std::string_view action) { engine().routines().CancelInvoke(*this, action); }
bool Component::IsInvoking(std::string_view action) const { return engine().routines().IsInvoking(*this, action); }

}  // namespace engine
