/*
 * Repaints a texture from a mask, a tiling and three colours on a worker pool. RebuildTextures
 * hands the inputs to the painter and starts the pool, whose jobs write into painting_. Poll or
 * WaitForRebuild then swaps that image into the generated texture on the calling thread. Until the
 * swap, painting_ and the painter belong to the workers; the setters change other fields, which
 * the next rebuild reads.
 */
#include "platform/render/pattern/PatternGenerator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternPainter.h"
#include "platform/render/pattern/PatternWorkers.h"

namespace engine {
PatternGenerator::PatternGenerator(std::string name, int outputSize)
    : name_(std::move(name)),
      outputSize_(std::max(1, outputSize)),
      painter_(std::make_unique<PatternPainter>()),
      workers_(MakeWorkers(1)) {
  auto diffuse = std::make_shared<Texture2D>(Image(outputSize_, outputSize_));
  diffuse->SetName(name_ + "_diffuse");
  generated_.push_back(std::move(diffuse));
}

// The jobs use painting_, which is declared after workers_ and so is destroyed before it; the wait
// must come first.
PatternGenerator::~PatternGenerator() { workers_->Wait(); }

void PatternGenerator::SetTexture(std::string_view input, std::shared_ptr<const Texture2D> texture) {
  if (input != kPatternInput) {
    LogWarning("pattern generator '{}' has no texture input '{}'", name_, input);
    return;
  }
  // Takes effect at the next RebuildTextures; a running job keeps its own mask in paintedMask_.
  pattern_ = std::move(texture);
}

void PatternGenerator::SetVector(std::string_view input, const Vector4& value) {
  if (input != kTilingInput) {
    LogWarning("pattern generator '{}' has no vector input '{}'", name_, input);
    return;
  }
  tiling_ = value;
}

void PatternGenerator::SetColor(std::string_view input, const Color& color) {
  const int slot = ColorSlot(input);
  if (slot < 0) {
    LogWarning("pattern generator '{}' has no colour input '{}'", name_, input);
    return;
  }
  colors_[std::size_t(slot)] = color;
}

std::shared_ptr<const Texture2D> PatternGenerator::GetTexture(std::string_view input) const {
  return input == kPatternInput ? pattern_ : nullptr;
}

Vector4 PatternGenerator::GetVector(std::string_view input) const {
  return input == kTilingInput ? tiling_ : Vector4(0);
}

Color PatternGenerator::GetColor(std::string_view input) const {
  const int slot = ColorSlot(input);
  return slot < 0 ? Color(0) : colors_[std::size_t(slot)];
}

int PatternGenerator::ColorSlot(std::string_view input) const {
  const auto found = std::find(kColorInputs.begin(), kColorInputs.end(), input);
  return found == kColorInputs.end() ? -1 : int(found - kColorInputs.begin());
}

void PatternGenerator::SetWorkerCount(int count) {
  // The running result is published before its pool is replaced, so no finished painting is lost.
  WaitForRebuild();
  workers_ = MakeWorkers(count);
}

int PatternGenerator::SuitableWorkerCount(int outputSize) { return PatternWorkers::SuitableThreadCount(outputSize); }

std::unique_ptr<PatternWorkers> PatternGenerator::MakeWorkers(int count) {
  // Both jobs capture `this` and look at the members when they run, which is why the pool can be
  // built in the constructor and the generator cannot be copied.
  const auto widen = [this](int begin, int end) {
    // The painting reuses the pixels the texture showed before the last rebuild; only the
    // first rebuild allocates them (off the main thread, in the first band).
    if (begin == 0 && (painting_.width != outputSize_ || painting_.height != outputSize_)) {
      painting_ = Image(outputSize_, outputSize_);
    }
    painter_->WidenMaskRows(begin, end);
  };
  const auto paint = [this](int begin, int end) { painter_->PaintRows(painting_, begin, end); };
  return std::make_unique<PatternWorkers>(std::max(1, count), std::vector<PatternWorkers::BandJob>{widen, paint});
}

int PatternGenerator::workerCount() const { return workers_->threadCount(); }

void PatternGenerator::RebuildTextures() {
  // Poll also publishes a finished but unpublished result, which the new job would otherwise paint
  // over. A call while the workers are busy is dropped, not queued, so the caller has to ask
  // again.
  if (Poll()) return;
  // The job holds the mask texture so that its pixels outlive any change of input.
  paintedMask_ = pattern_;
  painter_->Prepare(paintedMask_ ? &paintedMask_->image() : nullptr, outputSize_, outputSize_, tiling_, colors_);
  rebuilding_ = true;
  // One row count per stage. The first stage gets at least one row even without mask rows, because
  // its band starting at 0 is what allocates painting_.
  workers_->Start({std::max(painter_->maskRows(), 1), outputSize_});
}

bool PatternGenerator::Poll() {
  if (!rebuilding_) return false;
  // Idle and finished both leave the workers not busy; rebuilding_ tells them apart, so a result
  // is published once.
  if (workers_->busy()) return true;
  Publish();
  return false;
}

void PatternGenerator::WaitForRebuild() {
  workers_->Wait();
  if (rebuilding_) Publish();
}

void PatternGenerator::Publish() {
  rebuilding_ = false;
  // The pixels shown until now come back in painting_ and serve as the buffer of the next rebuild.
  generated_.front()->SwapImage(painting_);
}

std::shared_ptr<Texture2D> PatternGenerator::GetGeneratedTexture(std::string_view textureName) const {
  for (const auto& texture : generated_) {
    if (texture->name() == textureName) return texture;
  }
  return nullptr;
}

}  // namespace engine
