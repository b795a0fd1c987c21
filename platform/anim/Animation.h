#pragma once
// The clip animation component, beside the state-machine `Animator`: named clips, each
// with its playback state. Playing a clip stops the others; every frame (after Update) the
// playing states advance by their speed and are sampled onto the object, so a state held
// at speed 0 shows whatever normalized time the game sets. Stop rewinds. Scene settings: "clips" (see
// AnimationClip.h), "clip" (the default clip) and "playAutomatically".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"

namespace engine {

class Animation : public Component {
  ENGINE_COMPONENT(Animation)

 public:
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  /// The state of a clip by name, or nullptr.
  AnimationState* operator[](std::string_view clipName) { return GetState(clipName); }
  AnimationState* GetState(std::string_view clipName);
  std::size_t clipCount() const { return states_.size(); }

  /// Plays the default clip; false when there is none.
  bool Play();
  /// Plays the clip from its current time and stops the others; false when it is missing.
  bool Play(std::string_view clipName);
  /// Stops every clip and rewinds it.
  void Stop();
  void Stop(std::string_view clipName);
  bool IsPlaying(std::string_view clipName) const;
  bool isPlaying() const;
  /// Applies the playing states at their current times now.
  void Sample();

  void Start() override;
  void LateUpdate() override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  void Advance(AnimationState& state, float deltaTime);

  std::vector<AnimationState> states_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
};

}  // namespace engine
