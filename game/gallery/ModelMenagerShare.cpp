// ModelMenager's share capture and its dump.
#include <nlohmann/json.hpp>

#include "game/designcode/DesignCodeQr.h"
#include "game/gallery/ModelMenager.h"
#include "game/gallery/ShareCapture.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/EngineAccess.h"
#include "game/model/RegistryDump.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

namespace game {
namespace {

constexpr const char* kShareHolder = "Canvas/SharePicture/Holder/";

// Gives [width, height], or a JSON null while no picture is kept.
nlohmann::json TextureSize(const std::shared_ptr<engine::Texture2D>& texture) {
  return texture ? nlohmann::json::array({texture->width(), texture->height()}) : nlohmann::json();
}

}  // namespace

void ModelMenager::GetCurrentScreen() { StartCoroutine(SaveCurrentScreen(), "SaveCurrentScreen"); }

// Each layout change is followed by a wait for a frame end before the picture is read, since the
// read returns the last drawn frame. Moving a `SetPaspartu` call behind its wait would photograph
// the previous layout.
engine::Routine ModelMenager::SaveCurrentScreen() {
  creatingTexture = true;
  shareWriteFailed_ = false;
  DisableUIForShare(true);
  co_await engine::EndOfFrame{};
  // The menus are already gone from the frame that just ended; this fits the watermark to the
  // square, and the next frame is the first to show both.
  SetPaspartu(true);
  co_await engine::EndOfFrame{};
  CreateTextures(true);
  SetTextureToFaceInstagramHolders(false);
  // Safe to change only now that the square picture has been read.
  SetPaspartu(false);
  co_await engine::EndOfFrame{};
  CreateTextures(false);
  SetTextureToFaceInstagramHolders(true);
  DisableUIForShare(false);
  creatingTexture = false;
  // One message covers both pictures. It waits until the capture is over, as a pop-up raised in
  // between would appear in the full picture.
  if (shareWriteFailed_ && menuManagerScript) menuManagerScript->ShowMessageOnPopup(messages::kShareFailed);
}

void ModelMenager::DisableUIForShare(bool disable) {
  RequireSceneObject("Canvas/WaterMark").SetActive(disable);
  RequireSceneObject("Canvas/OtherPartsOfMenu/BottomMenu").SetActive(!disable);
  if (menuManagerScript && menuManagerScript->arrowsToRotate) menuManagerScript->arrowsToRotate->SetActive(!disable);
  if (disable) {
    RequireSceneObject("Canvas/SelectModels").SetActive(false);
    RequireSceneObject("Canvas/TextShare").SetActive(false);
    // A pop-up still showing (it may name the player's pictures folder) stays out of the pictures.
    if (menuManagerScript) menuManagerScript->HidePopUpNow();
  } else if (menuManagerScript) {
    // "SelectModels" and "TextShare" are not switched back on: the share menu opens in their
    // place.
    menuManagerScript->ShowMenu(RequireSceneObject("Canvas/SharePicture").GetComponent<Menu>());
  }
}

void ModelMenager::SetPaspartu(bool isSquare) {
  auto* frame = RequireSceneObject("Canvas/WaterMark/Paspartu").GetComponent<engine::RectTransform>();
  if (!frame) throw std::runtime_error("\"Canvas/WaterMark/Paspartu\" has no RectTransform");
  const engine::Screen& screen = engine().screen();
  // Worked out from the current screen size on each call, as `CreateTextures` does for its cut, so
  // the watermark's frame and the picture's edges agree.
  const FrameAnchors anchors = PaspartuAnchors(screen.width, screen.height, isSquare);
  frame->SetAnchorMin(anchors.min);
  frame->SetAnchorMax(anchors.max);
  frame->SetSizeDelta({1, 1});
}

void ModelMenager::CreateTextures(bool isSquare) {
  // A reference to the member itself, so the reset and the later assignment act on the kept
  // picture. Resetting first means that a failed read leaves null rather than an outdated picture.
  std::shared_ptr<engine::Texture2D>& kept = isSquare ? texForShareInstagram : texForShareFace;
  kept.reset();
  const engine::Screen& screen = engine().screen();
  engine::Image picture =
      CutFrame(engine::screencapture::ReadFrame(engine()), ShareCaptureRect(screen.width, screen.height, isSquare));
  const char* file = isSquare ? kSquareShareFile : kFullShareFile;
  // Not treated as a write failure: `shareWriteFailed_` stays as it was and the player gets no
  // message.
  if (picture.empty()) {
    engine::LogInfo("no share picture {}: nothing is drawn", file);
    return;
  }
  // Stamped before encoding and before the texture is made, so the file and the picture in the
  // share menu both carry the code.
  designcode::StampDesignCode(picture);
  std::string error;
  // Encoding has to come before the next line, which moves the pixels out of `picture`.
  const std::vector<std::uint8_t> png = engine::EncodePng(picture, engine::PngChannels::Rgb, &error);
  kept = std::make_shared<engine::Texture2D>(std::move(picture), engine::TextureColorSpace::Srgb, false);
  kept->SetName(file);
  if (png.empty() || !engine().data().WriteBytes(file, png)) {
    engine::LogError("the share picture {} was not written {}", file, error);
    // The texture is kept all the same, so the share menu still shows a picture whose file could
    // not be written.
    shareWriteFailed_ = true;
  }
}

// The flag runs opposite to `isSquare`: true means the full picture. `SaveCurrentScreen` therefore
// pairs `CreateTextures(true)` with false here.
void ModelMenager::SetTextureToFaceInstagramHolders(bool isFaceHolder) {
  const std::string path = std::string(kShareHolder) + (isFaceHolder ? "ImageForFaceTwitter" : "ImageForInstagram");
  auto* image = RequireSceneObject(path).GetComponent<engine::UiImage>();
  if (!image) throw std::runtime_error("\"" + path + "\" has no UiImage");
  const std::shared_ptr<engine::Texture2D>& texture = isFaceHolder ? texForShareFace : texForShareInstagram;
  // The sprite spans the whole texture; with no picture kept, the image's sprite is cleared.
  image->SetSprite(texture ? engine::Sprite::Create(texture, {{0, 0}, {float(texture->width()), float(texture->height())}})
                           : nullptr);
}

void ModelMenager::DumpState(nlohmann::json& dump) const {
  DumpRegistry(dump);
  dump["shareTextures"] = {{"texForShareInstagram", TextureSize(texForShareInstagram)},
                           {"texForShareFace", TextureSize(texForShareFace)}};
}

}  // namespace game
