#include "platform/storage/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {

Image Crop(const Image& source, int x, int width) {
  Image strip(width, source.height);
  for (int y = 0; y < source.height; ++y) std::memcpy(strip.At(0, y), source.At(x, y), std::size_t(width) * 4);
  return strip;
}

// The two source rows or columns around an output pixel centre and the weight of the second.
struct Taps {
  int first, second;
  float weight;
};

Taps TapsFor(int target, int targetSize, int sourceSize) {
  const float centre = (float(target) + 0.5f) * float(sourceSize) / float(targetSize) - 0.5f;
  const float clamped = std::clamp(centre, 0.0f, float(sourceSize - 1));
  const int first = int(std::floor(clamped));
  return {first, std::min(first + 1, sourceSize - 1), clamped - float(first)};
}

void ResizeRows(const Image& source, Image& result, int firstRow, int endRow) {
  for (int y = firstRow; y < endRow; ++y) {
    const Taps row = TapsFor(y, result.height, source.height);
    for (int x = 0; x < result.width; ++x) {
      const Taps column = TapsFor(x, result.width, source.width);
      for (int channel = 0; channel < 4; ++channel) {
        const auto at = [&](int sx, int sy) { return float(source.At(sx, sy)[channel]); };
        const auto across = [&](int sy) {
          return at(column.first, sy) * (1 - column.weight) + at(column.second, sy) * column.weight;
        };
        const float value = across(row.first) * (1 - row.weight) + across(row.second) * row.weight;
        result.At(x, y)[channel] = std::uint8_t(std::lround(value));
      }
    }
  }
}

int WorkerCount(int rows) {
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(cores, 1, std::max(1, rows));
}

}  // namespace

Image ResizeBilinear(const Image& source, int width, int height) {
  Image result(width, height);
  if (result.empty() || source.empty()) return result;
  // Each worker writes its own row range of `result`; joining them all ends the call.
  const int workers = WorkerCount(height);
  std::vector<std::thread> threads;
  threads.reserve(std::size_t(workers));
  for (int worker = 0; worker < workers; ++worker) {
    const int firstRow = height * worker / workers;
    const int endRow = height * (worker + 1) / workers;
    threads.emplace_back([&source, &result, firstRow, endRow] { ResizeRows(source, result, firstRow, endRow); });
  }
  for (std::thread& thread : threads) thread.join();
  return result;
}

Image PortraitThumbnail(const Image& frame) {
  if (frame.empty()) return {};
  const int width = std::min(frame.width, std::max(1, frame.height / 2));
  return ResizeBilinear(Crop(frame, (frame.width - width) / 2, width), kThumbnailWidth, kThumbnailHeight);
}

}  // namespace engine
