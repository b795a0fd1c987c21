/*
 * Builds the engine's services, drives one frame through them in a fixed order of phases, and
 * takes them down. A frame first turns its time into a count of fixed steps and applies the queued
 * input; game code, routines and rendering follow, and destroys come last. The phases share one
 * timings record, which is logged once the frame is over.
 */
#include "platform/core/Engine.h"

#include <chrono>

#include "platform/audio/AudioMixer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/RawInput.h"
#include "platform/native/DesktopHost.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"

namespace engine {
namespace {

Engine* current = nullptr;

// Writes the seconds since its construction into the slot when its scope closes, so the braces in
// Frame decide what each phase measures.
class PhaseTimer {
 public:
  explicit PhaseTimer(double& slot) : slot_(slot), start_(std::chrono::steady_clock::now()) {}
  ~PhaseTimer() { slot_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  double& slot_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

// Members are built in the order the class declares them, not in the order of this list; routines_
// needs registry_ before it, and settings_ needs data_.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      input_(std::make_unique<RawInput>()),
      registry_(std::make_unique<ComponentRegistry>()),
      routines_(std::make_unique<RoutineScheduler>(time_, *registry_)),
      physics_(std::make_unique<PhysicsWorld>()),
      scenes_(std::make_unique<SceneManager>(*this)),
      resources_(std::make_unique<Resources>(options_.resourcesDir)),
      data_(std::make_unique<PersistentData>(options_.dataDir, options_.resourcesDir)),
      settings_(std::make_unique<Settings>(*data_)),
      audio_(std::make_unique<AudioMixer>()),
      host_(std::make_unique<DesktopHost>()) {
  screen_.width = options_.screenWidth;
  screen_.height = options_.screenHeight;
  previousCurrent_ = current;
  current = this;
}

Engine::~Engine() {
  shuttingDown_ = true;
  scenes_.reset();  // components go first: their OnDestroy may still use the services
  // Saved after the scenes are gone, so settings changed by an OnDestroy are included, and while
  // data_ still exists.
  settings_->Save();
  if (current == this) current = previousCurrent_;
}

Engine* Engine::Current() { return current; }

void Engine::SetHost(std::unique_ptr<NativeHost> host) { host_ = std::move(host); }

void Engine::Frame(float realSeconds) {
  // A positive fixedFrameDelta replaces the measured time: with 0.02, each frame advances by 0.02
  // s however long it took.
  const float delta = options_.fixedFrameDelta > 0 ? options_.fixedFrameDelta : realSeconds;
  int fixedSteps = 0;
  {  // Input: this frame's device state; a requested scene load takes effect.
    PhaseTimer timer(timings_.input);
    fixedSteps = time_.BeginFrame(delta);
    audio_->Advance(delta);
    input_->BeginFrame();
    scenes_->BeginFrame();
  }
  {  // Fixed steps: FixedUpdate, then physics with its trigger events.
    PhaseTimer timer(timings_.fixedSteps);
    // May run zero times or several. Input was applied once above, so a button's "down" shows in
    // each of these steps, or in none if the count is 0.
    for (int i = 0; i < fixedSteps; ++i) {
      time_.BeginFixedStep();
      scenes_->RunStarts();
      scenes_->RunPhase(Phase::FixedUpdate);
      physics_->Simulate();
    }
    time_.EndFixedSteps();
    timings_.fixedStepCount = fixedSteps;
  }
  {  // Update.
    PhaseTimer timer(timings_.update);
    scenes_->RunStarts();
    scenes_->RunPhase(Phase::Update);
  }
  {  // Delayed calls and routines waiting for a frame, time or a condition.
    PhaseTimer timer(timings_.routines);
    routines_->ResumeAfterUpdate();
  }
  {  // LateUpdate.
    PhaseTimer timer(timings_.lateUpdate);
    scenes_->RunPhase(Phase::LateUpdate);
  }
  {  // Rendering.
    PhaseTimer timer(timings_.render);
    if (renderPhase_) renderPhase_();
  }
  {  // Routines waiting for the end of the frame.
    PhaseTimer timer(timings_.endOfFrame);
    routines_->ResumeAtEndOfFrame();
  }
  {  // Structural changes requested during the frame.
    PhaseTimer timer(timings_.destroy);
    scenes_->ApplyDestroys();
  }
  // Stands outside the blocks because a timer fills its slot only when its block ends.
  LogFrameTimings(timings_, time_.frameCount);
}

}  // namespace engine
