#include "platform/render/pattern/PatternWorkers.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace engine {

PatternWorkers::PatternWorkers(int threadCount) : stageBarrier_(std::max(1, threadCount)) {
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

void PatternWorkers::Start(std::vector<Stage> stages) {
  assert(!busy() && "a pattern job is already running");
  {
    std::lock_guard lock(mutex_);
    stages_ = std::move(stages);
    threadsLeft_.store(threadCount(), std::memory_order_release);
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
    std::vector<Stage> stages;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      stages = stages_;
    }
    const int count = threadCount();
    for (std::size_t s = 0; s < stages.size(); ++s) {
      const Stage& stage = stages[s];
      const int begin = int(std::int64_t(stage.rowCount) * index / count);
      const int end = int(std::int64_t(stage.rowCount) * (index + 1) / count);
      if (begin < end) stage.job(begin, end);
      if (s + 1 < stages.size()) stageBarrier_.arrive_and_wait();
    }
    if (threadsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(mutex_);
      done_.notify_all();
    }
  }
}

}  // namespace engine
