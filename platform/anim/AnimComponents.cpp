/*
 * Binds action names to calls on Animation and Animator, so a scene can drive either with a string
 * and at most one argument, which here is a clip, parameter or state name.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animation>()
      .Action("Play", [](Animation& a, const ActionArgument& clip) { clip.present() ? a.Play(clip.AsString()) : a.Play(); })
      .Action("Stop", [](Animation& a) { a.Stop(); });
  // The one argument is taken by the parameter's name, so setting a bool needs a separate action
  // for each value.
  registry.Register<Animator>()
      .Action("SetTrigger", [](Animator& a, const ActionArgument& name) { a.SetTrigger(name.AsString()); })
      .Action("SetBoolOn", [](Animator& a, const ActionArgument& name) { a.SetBool(name.AsString(), true); })
      .Action("SetBoolOff", [](Animator& a, const ActionArgument& name) { a.SetBool(name.AsString(), false); })
      .Action("Play", [](Animator& a, const ActionArgument& state) { a.Play(state.AsString()); });
}

}  // namespace engine
