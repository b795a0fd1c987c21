// The animated WebP writer of AnimatedPicture.h.
#include <webp/encode.h>
#include <webp/mux.h>

#include "platform/storage/AnimatedPicture.h"

namespace engine {
namespace {

constexpr float kQuality = 80;
// Encoder effort 0 (fast) to 6 (small): a middle one keeps a 48-frame turn to seconds.
constexpr int kMethod = 3;

class WebpAnimation : public AnimationWriter {
 public:
  WebpAnimation(int width, int height, int frameMilliseconds) : AnimationWriter(width, height, frameMilliseconds) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_)) {
      Fail("this libwebp does not match its headers");
      return;
    }
    options.anim_params.loop_count = 0;
    // Every frame whole: lossy partial frames blended over the last one leave faint boxes
    // round the turning model, and whole frames of a turn cost hardly more.
    options.kmin = 0;
    options.kmax = 1;
    options.anim_params.bgcolor = 0xFFFFFFFF;
    config_.quality = kQuality;
    config_.method = kMethod;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    if (!encoder_) Fail("the WebP encoder cannot start");
  }
  ~WebpAnimation() override {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
  }
  WebpAnimation(const WebpAnimation&) = delete;
  WebpAnimation& operator=(const WebpAnimation&) = delete;

  bool Add(const Image& frame) override {
    if (!Accepts(frame)) return false;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return Fail("this libwebp does not match its headers");
    picture.width = width_;
    picture.height = height_;
    picture.use_argb = 1;
    const bool imported = WebPPictureImportRGBX(&picture, frame.pixels.data(), width_ * 4) != 0;
    const bool added = imported && WebPAnimEncoderAdd(encoder_, &picture, frames_ * frameMilliseconds_, &config_) != 0;
    WebPPictureFree(&picture);
    if (!added) return Fail(imported ? WebPAnimEncoderGetError(encoder_) : "out of memory for a WebP frame");
    ++frames_;
    return true;
  }

  std::vector<std::uint8_t> Finish() override {
    if (!BeginFinish()) return {};
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAdd(encoder_, nullptr, frames_ * frameMilliseconds_, nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data)) {
      error_ = WebPAnimEncoderGetError(encoder_);
      WebPDataClear(&data);
      return {};
    }
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
  }

 private:
  WebPConfig config_{};
  WebPAnimEncoder* encoder_ = nullptr;
};

}  // namespace

std::unique_ptr<AnimationWriter> NewWebpAnimation(int width, int height, int frameMilliseconds) {
  return std::make_unique<WebpAnimation>(width, height, frameMilliseconds);
}

}  // namespace engine
