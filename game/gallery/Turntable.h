#pragma once
// The turntable on "ScriptsHolder": from the share menu, the model turns once through 360°
// in `frameCount` drawn frames while the panel "Canvas/Turntable" shows a progress bar.
// Each frame as the cameras drew it (without the interface) goes into an animated WebP
// and a GIF `width` pixels wide at the screen's aspect, which the host layer then puts
// where shared pictures go, and the player is told where (or that it failed: then no file
// is left). One frame is drawn and encoded per engine frame, so the game keeps running;
// the back key or the panel's close button cancels. The model's turn is put back bit for
// bit afterwards; what "hide" names (the share menu) is out of sight meanwhile, so the
// player watches the model turn. Scene settings: "frames", "width", "turnSeconds",
// "panel", "hide" (paths).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/links/BackKeyLink.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class AnimationWriter;
}

namespace game {

/// The pictures' size: `width` (at most the screen's) by the screen's aspect, both even.
struct TurntableSize {
  int width = 0;
  int height = 0;
};
TurntableSize TurntableSizeFor(int screenWidth, int screenHeight, int width);

class Turntable : public engine::Component, public BackKeyLink {
  ENGINE_COMPONENT(Turntable)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void DumpState(nlohmann::json& dump) const override;

  /// Starts the turn unless one runs.
  void Begin();
  /// Stops a running turn: nothing is written and the model is turned back.
  void Cancel();
  bool TakeBackKey() override;
  bool running() const { return running_; }

  /// The stems of the files written, in the data folder while they are made.
  static constexpr const char* kWebpFile = "Turntable.webp";
  static constexpr const char* kGifFile = "Turntable.gif";

  int frameCount = 48;
  int width = 540;
  /// How long one turn lasts when the pictures play.
  float turnSeconds = 4;

 private:
  /// The WebP writer, then the GIF writer.
  using Writers = std::array<std::unique_ptr<engine::AnimationWriter>, 2>;

  engine::Routine Run();
  /// Adds the frame just drawn to both pictures; the fault, or empty.
  std::string AddDrawnFrame(Writers& writers, TurntableSize size);
  /// Finishes both pictures and hands them over unless `error` already stopped the turn,
  /// then tells the player.
  void Conclude(std::string error, Writers& writers, double seconds);
  void ShowPanel(bool show);
  void ShowProgress(float done);
  /// Writes both pictures and hands them to the host; false when any could not go.
  bool HandOver(const std::vector<std::uint8_t>& webp, const std::vector<std::uint8_t>& gif);
  void Tell(int position, const std::string& parameter);

  std::string panelPath_ = "Canvas/Turntable";
  std::vector<std::string> hiddenPaths_;
  /// The hidden objects that were showing, to show again.
  std::vector<std::string> shownBefore_;
  bool running_ = false;
  bool cancelled_ = false;
  int framesDone_ = 0;
  /// "", "written", "cancelled" or "failed": how the last turn ended.
  std::string result_;
  /// Where the host put the last turn's pictures.
  std::vector<std::string> written_;
  std::string folder_;
};

}  // namespace game
