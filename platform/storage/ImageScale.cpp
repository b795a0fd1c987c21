/*
 * Shrinks part of a picture by area averaging in integer arithmetic. ResampleBox works out the
 * weights of each axis once, then splits the output rows among threads. For each output row a
 * worker reduces the source rows it covers across, and adds them up by their row weights. The
 * workers share the source and the weights for reading only, and each writes rows of its own, so
 * no locks are needed.
 */
#include "platform/storage/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kWeightBits = 14;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;
constexpr int kMostThreads = 4;

/// For one axis: the source pixels each output pixel covers and their shares, in
/// fixed point adding up to kWeightOne.
struct AxisTaps {
  std::vector<int> first;    // per output pixel, its first source pixel
  std::vector<int> begin;    // per output pixel, its first entry in weights (one more at the end)
  std::vector<std::uint32_t> weights;
};

// An output pixel i covers the source from i * scale to (i + 1) * scale. Reducing 5 pixels to 2
// gives a scale of 2.5: output 0 takes pixels 0, 1 and 2 with shares 0.4, 0.4 and 0.2.
AxisTaps TapsFor(int sourceSize, int targetSize) {
  AxisTaps taps;
  const double scale = double(sourceSize) / double(targetSize);
  for (int i = 0; i < targetSize; ++i) {
    const double start = i * scale, end = std::min((i + 1) * scale, double(sourceSize));
    const int first = std::min(int(std::floor(start)), sourceSize - 1);
    // Both ends are clamped against floating-point error at the border, and each output pixel gets
    // at least one source pixel.
    const int last = std::max(first, std::min(int(std::ceil(end)) - 1, sourceSize - 1));
    taps.first.push_back(first);
    taps.begin.push_back(int(taps.weights.size()));
    std::uint32_t total = 0;
    // Starts at the place of this pixel's first weight, which the loop takes as the largest until
    // a greater one turns up.
    std::size_t largest = taps.weights.size();
    for (int j = first; j <= last; ++j) {
      const double share = (std::min(end, double(j + 1)) - std::max(start, double(j))) / (end - start);
      const auto weight = std::uint32_t(std::lround(std::max(share, 0.0) * kWeightOne));
      if (largest == taps.weights.size() || weight > taps.weights[largest]) largest = taps.weights.size();
      taps.weights.push_back(weight);
      total += weight;
    }
    // The shares 0.4, 0.4, 0.2 round to 6554, 6554, 3277, which add up to 16385. The unsigned
    // difference wraps, so adding it takes 1 off the first weight and leaves 16384. The largest
    // weight changes least in proportion.
    taps.weights[largest] += kWeightOne - total;  // rounding never changes the brightness
  }
  taps.begin.push_back(int(taps.weights.size()));
  return taps;
}

/// One source row averaged across into `out` (4 × 16-bit per output pixel, value × 64).
void ReduceRow(const std::uint8_t* row, const AxisTaps& columns, std::uint16_t* out) {
  const std::size_t count = columns.first.size();
  for (std::size_t x = 0; x < count; ++x) {
    std::uint32_t sum[4] = {0, 0, 0, 0};
    const std::uint8_t* p = row + std::size_t(columns.first[x]) * 4;
    for (int t = columns.begin[x]; t < columns.begin[x + 1]; ++t, p += 4) {
      const std::uint32_t w = columns.weights[std::size_t(t)];
      for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
    }
    // Dropping 8 of the 14 weight bits leaves 6. A white channel gives 255 * 16384 / 256 = 16320,
    // which fits 16 bits.
    for (int c = 0; c < 4; ++c) out[x * 4 + std::size_t(c)] = std::uint16_t((sum[c] + (1u << 7)) >> 8);
  }
}

void ReduceRows(const Image& source, const ImageRect& rect, const AxisTaps& columns, const AxisTaps& rows,
                Image& result, int firstRow, int endRow) {
  const std::size_t values = std::size_t(result.width) * 4;
  // Scratch rows belong to one call, so each thread has its own.
  std::vector<std::uint16_t> across(values);
  std::vector<std::uint32_t> sum(values);
  for (int y = firstRow; y < endRow; ++y) {
    std::fill(sum.begin(), sum.end(), 0u);
    int sourceRow = rect.y + rows.first[std::size_t(y)];
    for (int t = rows.begin[std::size_t(y)]; t < rows.begin[std::size_t(y) + 1]; ++t, ++sourceRow) {
      ReduceRow(source.At(rect.x, sourceRow), columns, across.data());
      const std::uint32_t w = rows.weights[std::size_t(t)];
      for (std::size_t i = 0; i < values; ++i) sum[i] += across[i] * w;
    }
    std::uint8_t* out = result.At(0, y);
    // Full white sums to 16320 * 16384, which fits 32 bits and shifts down by 20 to exactly 255.
    constexpr int kShift = 6 + kWeightBits;  // the across values carry 6 extra bits
    for (std::size_t i = 0; i < values; ++i) out[i] = std::uint8_t((sum[i] + (1u << (kShift - 1))) >> kShift);
  }
}

}  // namespace

Image ResampleBox(const Image& source, const ImageRect& rect, int width, int height) {
  Image result(width, height);
  // Past this point the sizes are at least 1, which the clamp of the worker count and the pixel
  // clamps in TapsFor rely on.
  if (result.empty() || source.empty() || rect.width <= 0 || rect.height <= 0) return Image();
  const AxisTaps columns = TapsFor(rect.width, width);
  const AxisTaps rows = TapsFor(rect.height, height);
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  // hardware_concurrency may report 0, hence the floor of one core. No more workers than rows
  // means none gets an empty share.
  const int workers = std::clamp(std::min(cores, kMostThreads), 1, height);
  std::vector<std::thread> threads;
  for (int worker = 1; worker < workers; ++worker) {
    threads.emplace_back([&, worker] {
      // Neighbouring shares meet without gap or overlap: 10 rows among 4 workers split into 0-2,
      // 2-5, 5-7 and 7-10, each end excluded.
      ReduceRows(source, rect, columns, rows, result, height * worker / workers, height * (worker + 1) / workers);
    });
  }
  ReduceRows(source, rect, columns, rows, result, 0, height / workers);
  // The threads hold references to locals of this call, so they must finish before it returns.
  for (std::thread& thread : threads) thread.join();
  return result;
}

}  // namespace engine
