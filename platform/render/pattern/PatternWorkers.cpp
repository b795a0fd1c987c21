#include "platform/render/pattern/PatternWorkers.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace engine {

PatternWorkers::PatternWorkers(int threadCount) {
  const int count = std::max(1, threadCount);
  threads_.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

PatternWorkers::~PatternWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void PatternWorkers::Start(int rowCount, BandJob job) {
  assert(!busy() && "a pattern job is already running");
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    rowCount_ = rowCount;
    bandsLeft_.store(threadCount(), std::memory_order_release);
    ++generation_;
  }
  wake_.notify_all();
}

void PatternWorkers::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy(); });
}

void PatternWorkers::WorkerLoop(int index) {
  unsigned seen = 0;
  for (;;) {
    BandJob job;
    int rows = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      job = job_;
      rows = rowCount_;
    }
    const int count = threadCount();
    const int begin = int(std::int64_t(rows) * index / count);
    const int end = int(std::int64_t(rows) * (index + 1) / count);
    if (begin < end) job(begin, end);
    if (bandsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(mutex_);
      done_.notify_all();
    }
  }
}

}  // namespace engine
