#include "platform/storage/Png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/storage/FileIo.h"

namespace engine {
namespace {

// libpng reports a fatal error by longjmp to the last setjmp. Every setjmp below sits in a
// function that holds no C++ object with a destructor, and every C++ allocation happens
// outside those functions, so a jump never skips a destructor.

constexpr png_uint_32 kMaxSide = 16384;
constexpr int kCompressionLevel = 4;

/// Plain state shared with the libpng callbacks.
struct PngState {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  std::vector<std::uint8_t>* output = nullptr;
  char message[256] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are about ancillary chunks; the picture itself is still good.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* state = static_cast<PngState*>(png_get_io_ptr(png));
  if (length > state->size - state->position) png_error(png, "the data ends too early");
  std::memcpy(out, state->data + state->position, length);
  state->position += length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngState*>(png_get_io_ptr(png));
  state->output->insert(state->output->end(), data, data + length);
}

void FlushNothing(png_structp) {}

/// The libpng structures of one read or one write, freed on scope exit.
class PngHandles {
 public:
  enum class Mode { Read, Write };

  PngHandles(Mode mode, PngState& state)
      : mode_(mode),
        png_(mode == Mode::Read ? png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning)
                                : png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~PngHandles() {
    if (mode_ == Mode::Read) {
      png_destroy_read_struct(&png_, &info_, nullptr);
    } else {
      png_destroy_write_struct(&png_, &info_);
    }
  }
  PngHandles(const PngHandles&) = delete;
  PngHandles& operator=(const PngHandles&) = delete;

  bool valid() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  Mode mode_;
  png_structp png_;
  png_infop info_;
};

// Reads the header and sets up every transform that leads to 8-bit RGBA.
bool ReadHeaderAsRgba(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_read_fn(png, png_get_error_ptr(png), ReadFromMemory);
  png_read_info(png, info);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency chunk to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool WriteRows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, PngChannels channels,
               png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, png_get_error_ptr(png), WriteToMemory, FlushNothing);
  const int colorType = channels == PngChannels::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
  png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Tuned for speed on drawn frames: one fixed filter instead of trying all five per row
  // and a light zlib level write a frame in about a quarter of libpng's default time at
  // the same size.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  if (channels == PngChannels::Rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);  // skips our alpha byte
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

template <typename T>
T Failed(std::string* error, const char* message) {
  if (error) *error = message;
  return T{};
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error, std::size_t maxPixels) {
  using Result = std::optional<Image>;
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Failed<Result>(error, "not a PNG file");
  PngState state;
  state.data = bytes.data();
  state.size = bytes.size();
  PngHandles handles(PngHandles::Mode::Read, state);
  if (!handles.valid()) return Failed<Result>(error, "out of memory");
  if (!ReadHeaderAsRgba(handles.png(), handles.info())) return Failed<Result>(error, state.message);
  const png_uint_32 width = png_get_image_width(handles.png(), handles.info());
  const png_uint_32 height = png_get_image_height(handles.png(), handles.info());
  if (std::size_t(width) * height > maxPixels) return Failed<Result>(error, "the picture is too large");
  if (png_get_rowbytes(handles.png(), handles.info()) != std::size_t(width) * 4) {
    return Failed<Result>(error, "unsupported pixel layout");
  }
  Image image(static_cast<int>(width), static_cast<int>(height));
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.At(0, static_cast<int>(y));
  if (!ReadRows(handles.png(), rows.data())) return Failed<Result>(error, state.message);
  return image;
}

std::optional<Image> LoadPngFile(const std::filesystem::path& file, std::string* error) {
  const auto bytes = ReadFileBytes(file, error);
  if (!bytes) return std::nullopt;
  auto image = DecodePng(*bytes, error);
  if (!image && error) *error = file.string() + ": " + *error;
  return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image, PngChannels channels, std::string* error) {
  using Result = std::vector<std::uint8_t>;
  const std::size_t expectedBytes = std::size_t(std::max(image.width, 0)) * std::size_t(std::max(image.height, 0)) * 4;
  if (image.empty() || image.pixels.size() != expectedBytes) {
    return Failed<Result>(error, "the image is empty or its pixels do not match its size");
  }
  std::vector<std::uint8_t> output;
  PngState state;
  state.output = &output;
  PngHandles handles(PngHandles::Mode::Write, state);
  if (!handles.valid()) return Failed<Result>(error, "out of memory");
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) rows[std::size_t(y)] = const_cast<png_bytep>(image.At(0, y));
  if (!WriteRows(handles.png(), handles.info(), png_uint_32(image.width), png_uint_32(image.height), channels,
                 rows.data())) {
    return Failed<Result>(error, state.message);
  }
  return output;
}

bool SavePngFile(const Image& image, const std::filesystem::path& file, PngChannels channels, std::string* error) {
  const auto bytes = EncodePng(image, channels, error);
  if (bytes.empty()) {
    if (error) *error = file.string() + ": " + *error;
    return false;
  }
  return WriteFileAtomic(file, bytes, error);
}

}  // namespace engine
