#pragma once
// The engine context: time, input, the component registry, routines, scenes, physics,
// the sound mixer and the other services, and the frame function that drives them in a fixed order.
// Engine::Current() is the one documented global: the engine most recently created
// (static helpers of the game reach the services through it).
// Declared here, beside the components that reach it, with the services only named; it is
// composed (the services built and the frame run) in platform/engine/EngineComposition.cpp,
// above them all.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/FrameTimings.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace engine {

class AudioMixer;
class ComponentRegistry;
class NativeHost;
class PersistentData;
class PhysicsWorld;
class RawInput;
class Resources;
class RoutineScheduler;
class SceneManager;
class Settings;

struct EngineOptions {
  std::filesystem::path resourcesDir = "Resources";
  /// Persistent data folder; empty means $XDG_DATA_HOME/atelier (~/.local/share/atelier).
  std::optional<std::filesystem::path> dataDir;
  int screenWidth = 540;
  int screenHeight = 960;
  /// When > 0 every frame advances time by exactly this (deterministic scripted runs).
  float fixedFrameDelta = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine most recently created and not yet destroyed, or nullptr.
  static Engine* Current();
  /// True while the engine is being destroyed: OnDestroy hooks then run for every object
  /// and should not look up others, whose scenes may already be gone.
  bool shuttingDown() const { return shuttingDown_; }

  const EngineOptions& options() const { return options_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Screen& screen() { return screen_; }
  RawInput& input() { return *input_; }
  ComponentRegistry& registry() { return *registry_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneManager& scenes() { return *scenes_; }
  PhysicsWorld& physics() { return *physics_; }
  Resources& resources() { return *resources_; }
  PersistentData& data() { return *data_; }
  Settings& settings() { return *settings_; }
  AudioMixer& audio() { return *audio_; }
  /// The device's host layer (sharing, links, the advertising layer); a DesktopHost by default.
  NativeHost& host() { return *host_; }
  void SetHost(std::unique_ptr<NativeHost> host);

  /// Called in the render phase of each frame (the renderer installs itself here).
  void SetRenderPhase(std::function<void()> render) { renderPhase_ = std::move(render); }

  /// Runs one frame; `realSeconds` is the wall time since the previous frame.
  void Frame(float realSeconds);
  const FrameTimings& lastFrameTimings() const { return timings_; }

 private:
  EngineOptions options_;
  Time time_;
  Screen screen_;
  std::unique_ptr<RawInput> input_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<PersistentData> data_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<NativeHost> host_;
  std::function<void()> renderPhase_;
  FrameTimings timings_;
  Engine* previousCurrent_ = nullptr;
  bool shuttingDown_ = false;
};

}  // namespace engine
