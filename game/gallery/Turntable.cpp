/*
 * Records one full turn of the model into two animated pictures, spread over engine frames by a
 * coroutine. Run poses the model, waits for the end of the frame, passes the captured picture to
 * both writers and moves the progress bar; Conclude then finishes the writers, and HandOver sends
 * their bytes through the data folder to the host. Faults travel as strings, an empty one meaning
 * success, and the first fault ends the turn. Cancel just sets a flag that Run reads after each
 * frame, so the clean-up of model and panel stays in one place.
 */
#include "game/gallery/Turntable.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/menus/MenuMenager.h"
#include "game/model/EngineAccess.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/native/NativeHost.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/AnimatedPicture.h"
#include "platform/storage/ImageScale.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

constexpr const char* kRotationHolder = "3dScene/Model/RotationHolder";
constexpr const char* kShareTarget = "Turntable";
// Text positions in BuiltInTexts: 108 has a {0} placeholder for the folder, 109 has none.
constexpr int kSavedText = 108;
constexpr int kFailedText = 109;

// The drawn frame reduced to the pictures' size, opaque.
engine::Image FramePicture(const engine::Image& scene, TurntableSize size) {
  // An empty capture stays empty, which AddDrawnFrame reports as a fault.
  if (scene.empty()) return {};
  engine::Image picture = engine::ResampleBox(scene, {0, 0, scene.width, scene.height}, size.width, size.height);
  // The alpha bytes sit at 3, 7, 11 and so on, four bytes to a pixel.
  for (std::size_t at = 3; at < picture.pixels.size(); at += 4) picture.pixels[at] = 255;
  return picture;
}

nlohmann::json FileState(const std::string& path) {
  std::error_code code;
  const bool exists = std::filesystem::is_regular_file(path, code);
  // The size is asked for only when the file exists; on a missing path file_size would return the
  // largest unsigned value.
  return {{"path", path}, {"exists", exists}, {"bytes", exists ? std::filesystem::file_size(path, code) : 0}};
}

}  // namespace

TurntableSize TurntableSizeFor(int screenWidth, int screenHeight, int width) {
  if (screenWidth <= 0 || screenHeight <= 0) return {};
  const int w = std::max(2, std::min(width, screenWidth) / 2 * 2);
  const int h = std::max(2, int(std::lround(double(w) * screenHeight / screenWidth)) / 2 * 2);
  return {w, h};
}

// The members' present values are the fallbacks, so a scene needs to name only the numbers and the
// panel path it changes.
void Turntable::Configure(const engine::ComponentSettings& settings) {
  frameCount = settings.GetInt("frames", frameCount);
  width = settings.GetInt("width", width);
  turnSeconds = settings.GetFloat("turnSeconds", turnSeconds);
  panelPath_ = settings.GetString("panel", panelPath_);
  hiddenPaths_ = settings.GetStrings("hide");
}

void Turntable::Begin() {
  if (running_) return;
  StartCoroutine(Run(), "Run");
}

void Turntable::Cancel() {
  // The flag is left alone when nothing runs; Run also clears it at the start of each turn.
  if (running_) cancelled_ = true;
}

bool Turntable::TakeBackKey() {
  Cancel();
  // Cancel leaves running_ set until Run resumes, so this is still true for the turn just
  // cancelled.
  return running_;
}

engine::Routine Turntable::Run() {
  running_ = true;
  cancelled_ = false;
  framesDone_ = 0;
  result_.clear();
  written_.clear();
  folder_.clear();
  // The holder is looked up at every step: a routine keeps no scene object across frames.
  auto holder = [] { return &RequireSceneObject(kRotationHolder).transform(); };
  const engine::Quaternion start = holder()->localRotation();
  const engine::Screen& screen = engine().screen();
  const TurntableSize size = TurntableSizeFor(screen.width, screen.height, width);
  const int frames = std::max(1, frameCount);
  // How long each picture shows: 4 s over 48 frames is 83.3 ms, rounded to 83. The floor of 1
  // keeps very short turns from getting a zero delay.
  const int milliseconds = std::max(1, int(std::lround(turnSeconds * 1000 / float(frames))));
  Writers writers = {engine::NewWebpAnimation(size.width, size.height, milliseconds),
                     engine::NewGifAnimation(size.width, size.height, milliseconds)};
  ShowPanel(true);
  ShowProgress(0);
  const auto began = std::chrono::steady_clock::now();
  std::string error;
  while (framesDone_ < frames && error.empty()) {
    // Each pose is worked out from the start, not added to the last one, so rounding does not
    // build up. With 48 frames the step is 7.5° and the last pose 352.5°, so the loop closes
    // without showing the first view twice.
    holder()->RestoreLocalRotation(start * engine::AngleAxis(360.0f * float(framesDone_) / float(frames), engine::vec3::up));
    // The request goes in before the wait, and TakeSceneFrame collects the result after it. A
    // refused request still waits out this frame, then the error ends the loop.
    if (!engine::screencapture::RequestSceneFrame(engine())) error = "nothing is drawn here";
    co_await engine::EndOfFrame{};
    if (cancelled_) break;
    if (error.empty()) error = AddDrawnFrame(writers, size);
    if (error.empty()) ShowProgress(float(++framesDone_) / float(frames));
  }
  holder()->RestoreLocalRotation(start);
  ShowPanel(false);
  running_ = false;
  // The writers are dropped unfinished and Conclude is skipped, so a cancelled turn shows no
  // message.
  if (cancelled_) {
    result_ = "cancelled";
    co_return;
  }
  Conclude(std::move(error), writers, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

std::string Turntable::AddDrawnFrame(Writers& writers, TurntableSize size) {
  const engine::Image frame = FramePicture(engine::screencapture::TakeSceneFrame(engine()), size);
  if (frame.empty()) return "no frame was drawn";
  // A refusal by the first writer leaves the second one frame short, which does not matter because
  // Conclude finishes neither after an error.
  for (const auto& writer : writers) {
    if (!writer->Add(frame)) return writer->error();
  }
  return {};
}

void Turntable::Conclude(std::string error, Writers& writers, double seconds) {
  // Kept in writer order, WebP at 0 and GIF at 1. An error leaves the list short, hence the size
  // checks in the log line.
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& writer : writers) {
    if (!error.empty()) break;
    files.push_back(writer->Finish());
    if (files.back().empty()) error = writer->error();
  }
  engine::LogInfo("turntable: {} frames in {:.2f} s, {} bytes of WebP and {} of GIF", framesDone_, seconds,
                  files.empty() ? 0 : files[0].size(), files.size() < 2 ? 0 : files[1].size());
  // Both entries exist here, since the loop above stops early only with an error set.
  if (error.empty() && HandOver(files[0], files[1])) {
    result_ = "written";
    Tell(kSavedText, folder_);
    return;
  }
  if (!error.empty()) engine::LogError("the turntable was not made: {}", error);
  result_ = "failed";
  Tell(kFailedText, "");
}

bool Turntable::HandOver(const std::vector<std::uint8_t>& webp, const std::vector<std::uint8_t>& gif) {
  engine::PersistentData& data = engine().data();
  for (const auto& [file, bytes] : {std::pair{kWebpFile, &webp}, std::pair{kGifFile, &gif}}) {
    // The host copies from the data folder; the copy there goes once handed over.
    const std::optional<std::filesystem::path> path = data.WriteBytes(file, *bytes) ? data.Resolve(file) : std::nullopt;
    if (!path) return false;
    const engine::ShareResult shared = engine().host().Share(kShareTarget, *path, "");
    // Deleted before the result is looked at, so the working copy goes whether or not the host
    // took it.
    data.Delete(file);
    if (!shared.shared) {
      engine::LogError("the turntable picture {} was not saved: {}", file, shared.error);
      return false;
    }
    written_.push_back(shared.picture.string());
    folder_ = shared.folder.string();
  }
  return true;
}

void Turntable::Tell(int position, const std::string& parameter) {
  if (MenuMenager* menus = FindController<MenuMenager>()) menus->ShowMessageOnPopup(position, parameter);
}

void Turntable::ShowPanel(bool show) {
  if (engine::GameObject* panel = FindSceneObject(panelPath_)) panel->SetActive(show);
  if (show) {
    shownBefore_.clear();
    for (const std::string& path : hiddenPaths_) {
      engine::GameObject* object = FindSceneObject(path);
      // Objects already inactive are not remembered, so the end of the turn does not show
      // something that was hidden before it.
      if (!object || !object->activeSelf()) continue;
      shownBefore_.push_back(path);
      object->SetActive(false);
    }
    return;
  }
  // The paths are looked up again, and an object that has gone in the meantime is skipped.
  for (const std::string& path : shownBefore_) {
    if (engine::GameObject* object = FindSceneObject(path)) object->SetActive(true);
  }
  shownBefore_.clear();
}

void Turntable::ShowProgress(float done) {
  engine::GameObject* fill = FindSceneObject(panelPath_ + "/Holder/Bar/Fill");
  auto* rect = fill ? fill->GetComponent<engine::RectTransform>() : nullptr;
  // The fill grows by its right anchor: 12 of 48 frames put it at 0.25 of the parent's width.
  if (rect) rect->SetAnchorMax({std::clamp(done, 0.0f, 1.0f), 1});
}

void Turntable::DumpState(nlohmann::json& dump) const {
  nlohmann::json files = nlohmann::json::array();
  // The files are checked on disk at each dump, so a picture removed since the turn reads as not
  // existing.
  for (const std::string& file : written_) files.push_back(FileState(file));
  dump["turntable"] = {{"running", running_}, {"framesDone", framesDone_}, {"frames", frameCount},
                       {"result", result_},   {"folder", folder_},         {"files", files}};
}

}  // namespace game
