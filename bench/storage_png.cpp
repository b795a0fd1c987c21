// PNG encoding of a drawn 1080 × 1920 frame (the start design) as the game writes share
// pictures and screenshots, against libpng at its defaults measured in the same run; the
// counter bytes is the file size. Decoding of every packaged PNG next to the same decode
// through libpng's simplified reader.
#include <png.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/StartDesign.h"
#include "platform/storage/FileIo.h"
#include "platform/storage/Png.h"

namespace {

using namespace engine;

const Image& DrawnFrame() {
  static const Image frame = [] {
    bench::StartDesign design(1080, 1920);
    design.render->Render();
    return design.render->ReadPixels({0, 0, 1080, 1920});
  }();
  return frame;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// libpng with every setting left as it comes (adaptive filters, zlib level 6), as the
// game's encoder was.
std::vector<std::uint8_t> EncodeWithLibpngDefaults(const Image& image) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, AppendBytes, nullptr);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, image.At(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void BM_EncodeFrameLibpngDefaults(benchmark::State& state) {
  const Image& frame = DrawnFrame();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = EncodeWithLibpngDefaults(frame).size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeFrameLibpngDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeFrame(benchmark::State& state) {
  const Image& frame = DrawnFrame();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = EncodePng(frame, PngChannels::Rgba).size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<std::vector<std::uint8_t>> PackagedPngs() {
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(bench::ResourcesDir())) {
    if (entry.path().extension() == ".png") files.push_back(*ReadFileBytes(entry.path()));
  }
  return files;
}

void BM_DecodePackagedLibpngSimplified(benchmark::State& state) {
  const auto files = PackagedPngs();
  std::vector<std::uint8_t> pixels;
  for (auto _ : state) {
    for (const auto& file : files) {
      png_image header{};
      header.version = PNG_IMAGE_VERSION;
      png_image_begin_read_from_memory(&header, file.data(), file.size());
      header.format = PNG_FORMAT_RGBA;
      pixels.resize(PNG_IMAGE_SIZE(header));
      png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr);
    }
  }
  state.counters["files"] = double(files.size());
}
BENCHMARK(BM_DecodePackagedLibpngSimplified)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodePackaged(benchmark::State& state) {
  const auto files = PackagedPngs();
  for (auto _ : state) {
    for (const auto& file : files) benchmark::DoNotOptimize(DecodePng(file));
  }
  state.counters["files"] = double(files.size());
}
BENCHMARK(BM_DecodePackaged)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
