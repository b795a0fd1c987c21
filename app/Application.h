#pragma once
// The running game: picks the device (window, headless or none), creates the engine and
// its renderer, registers every component type, loads the first scene, and drives the
// frame loop (with a harness script when one is given) until the player quits, the
// frame limit is reached or the script ends. In a browser the page's animation frames
// go on calling the loop after Run returns to it, so an Application lives on the heap.

#include <chrono>
#include <memory>

#include "app/AppOptions.h"

namespace app {

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();

  /// Runs to the end; returns the process exit code.
  int Run();

 private:
  struct State;
  int Loop();
  /// One frame of the loop; false when the run is over.
  bool Step();
  /// Runs the translation maintenance pass instead of the game.
  int FixTranslations() const;
  /// Sleeps what is left of the frame's share of the target frame rate.
  void PaceFrame(std::chrono::steady_clock::time_point frameStart) const;

  AppOptions options_;
  std::unique_ptr<State> state_;
};

}  // namespace app
