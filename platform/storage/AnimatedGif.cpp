// The GIF writer of AnimatedPicture.h: giflib streams the file into memory while
// libimagequant gives every frame its own palette.
#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cstring>

#include "platform/storage/AnimatedPicture.h"

namespace engine {
namespace {

// The most colours an 8-bit palette index can address.
constexpr int kColours = 256;
// libimagequant's speed 1 (best) to 10 (fast): frames of a turn are many and alike.
constexpr int kQuantiseSpeed = 8;
// Many viewers play frames with a shorter delay much more slowly than asked.
constexpr int kMinDelayCentiseconds = 2;

// giflib's output callback: UserData is the vector handed to EGifOpen, and returning the full
// length tells giflib that the write succeeded.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

// The owners of libimagequant's handles.
struct QuantiseHandles {
  liq_attr* attributes = liq_attr_create();
  liq_image* image = nullptr;
  liq_result* result = nullptr;
  // Runs on every way out of Quantise; handles that were never made are still null and are
  // skipped.
  ~QuantiseHandles() {
    if (result) liq_result_destroy(result);
    if (image) liq_image_destroy(image);
    if (attributes) liq_attr_destroy(attributes);
  }
};

// One frame as palette indices and the palette they index (padded to 256 entries).
struct PalettedFrame {
  std::vector<GifByteType> indices;
  GifColorType palette[kColours] = {};
};

bool Quantise(const Image& frame, PalettedFrame& out) {
  QuantiseHandles liq;
  if (!liq.attributes || liq_set_max_colors(liq.attributes, kColours) != LIQ_OK ||
      liq_set_speed(liq.attributes, kQuantiseSpeed) != LIQ_OK) {
    return false;
  }
  // The library reads the frame's pixels in place, so they must stay alive and unchanged while
  // this handle exists. The final 0 selects its default gamma.
  liq.image = liq_image_create_rgba(liq.attributes, frame.pixels.data(), frame.width, frame.height, 0);
  if (!liq.image || liq_image_quantize(liq.image, liq.attributes, &liq.result) != LIQ_OK) return false;
  // Has to come before the remapping, which is where the dithering is applied.
  liq_set_dithering_level(liq.result, 0.5f);
  out.indices.resize(std::size_t(frame.width) * std::size_t(frame.height));
  if (liq_write_remapped_image(liq.result, liq.image, out.indices.data(), out.indices.size()) != LIQ_OK) return false;
  // Read after the remapping, which may still adjust the palette. It belongs to the result handle,
  // so its colours are copied out before that is destroyed.
  const liq_palette* palette = liq_get_palette(liq.result);
  for (unsigned i = 0; i < palette->count && i < unsigned(kColours); ++i) {
    out.palette[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
  }
  return true;
}

// The constructor writes the screen description and the loop extension, each Add appends one image
// with its own palette, and closing the giflib handle writes the trailer. Until Finish has closed
// it, bytes_ holds an incomplete GIF.
class GifAnimation : public AnimationWriter {
 public:
  // Adding 5 before the division rounds to the nearest hundredth: 33 ms becomes 38 / 10 = 3, while
  // 12 ms becomes 1 and is raised to 2.
  GifAnimation(int width, int height, int frameMilliseconds)
      : AnimationWriter(width, height, frameMilliseconds),
        delay_(std::max(kMinDelayCentiseconds, (frameMilliseconds + 5) / 10)) {
    int code = 0;
    // giflib keeps the address of bytes_ for its callback, so this object must not be copied or
    // moved.
    gif_ = EGifOpen(&bytes_, WriteToVector, &code);
    if (!gif_) {
      Fail(GifErrorString(code));
      return;
    }
    // The loop extension and the frame delays need the GIF89a format, and the version has to be
    // chosen before the screen description writes the header.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR || !PutLoopForever()) GifFailed();
  }
  ~GifAnimation() override {
    // Still open only if Finish did not get as far as closing it. The closing bytes go to bytes_,
    // which outlives this destructor's body.
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  bool Add(const Image& frame) override {
    if (!Accepts(frame)) return false;
    // Works on a copy, since the caller's frame is const. Setting every fourth byte to 255 keeps
    // the quantiser from spending palette entries on differences in alpha.
    Image opaque = frame;
    for (std::size_t at = 3; at < opaque.pixels.size(); at += 4) opaque.pixels[at] = 255;
    PalettedFrame paletted;
    if (!Quantise(opaque, paletted)) return Fail("libimagequant could not choose the frame's colours");
    if (!PutFrame(paletted)) return GifFailed();
    ++frames_;
    return true;
  }

  std::vector<std::uint8_t> Finish() override {
    if (!BeginFinish()) return {};
    int code = 0;
    const bool closed = EGifCloseFile(gif_, &code) != GIF_ERROR;
    // Cleared whatever the result, so the destructor does not close the handle again.
    gif_ = nullptr;
    if (!closed) {
      // Set directly because BeginFinish has already closed the writer.
      error_ = GifErrorString(code);
      return {};
    }
    return std::move(bytes_);
  }

 private:
  // The application extension that makes viewers loop the animation.
  bool PutLoopForever() {
    // Single characters rather than a string literal, so sizeof counts exactly the 11 bytes of the
    // block, without a terminating zero.
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
           EGifPutExtensionBlock(gif_, sizeof kName, kName) != GIF_ERROR &&
           EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) != GIF_ERROR && EGifPutExtensionTrailer(gif_) != GIF_ERROR;
  }

  bool PutFrame(PalettedFrame& frame) {
    // Each frame covers the whole picture, so the previous one can be left in place without
    // showing through.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay_, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // giflib accepts only powers of two here, which is why the palette is always passed with all
    // 256 entries. The map is a copy, and EGifPutImageDesc makes its own, so it is freed on
    // success and failure alike.
    ColorMapObject* map = GifMakeMapObject(kColours, frame.palette);
    if (!map) return false;
    // The control block applies to the image that follows it, so it must be written first.
    const bool put = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_ERROR &&
                     EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!put) return false;
    for (int y = 0; y < height_; ++y) {
      if (EGifPutLine(gif_, frame.indices.data() + std::size_t(y) * std::size_t(width_), width_) == GIF_ERROR) return false;
    }
    return true;
  }

  bool GifFailed() { return Fail(GifErrorString(gif_ ? gif_->Error : 0)); }

  const int delay_;
  GifFileType* gif_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<AnimationWriter> NewGifAnimation(int width, int height, int frameMilliseconds) {
  return std::make_unique<GifAnimation>(width, height, frameMilliseconds);
}

}  // namespace engine
