#include "platform/render/pattern/PatternWorkers.h"

#include <algorithm>
#include <cassert>

namespace engine {

PatternWorkers::PatternWorkers(int threadCount) : stageBarrier_(std::max(1, threadCount)) {
  const int count = std::max(1, threadCount);
  threads_.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { WorkerLoop(); });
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
    nextRows_.clear();
    for (std::size_t s = 0; s < stages_.size(); ++s) nextRows_.push_back(std::make_unique<std::atomic<int>>(0));
    threadsLeft_.store(threadCount(), std::memory_order_release);
    ++generation_;
  }
  wake_.notify_all();
}

void PatternWorkers::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy(); });
}

void PatternWorkers::WorkerLoop() {
  unsigned seen = 0;
  for (;;) {
    std::vector<Stage> stages;
    std::vector<std::atomic<int>*> nextRows;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      stages = stages_;
      for (const auto& next : nextRows_) nextRows.push_back(next.get());
    }
    for (std::size_t s = 0; s < stages.size(); ++s) {
      const Stage& stage = stages[s];
      for (int begin = nextRows[s]->fetch_add(kRowsPerTake); begin < stage.rowCount;
           begin = nextRows[s]->fetch_add(kRowsPerTake)) {
        stage.job(begin, std::min(begin + kRowsPerTake, stage.rowCount));
      }
      if (s + 1 < stages.size()) stageBarrier_.arrive_and_wait();
    }
    if (threadsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard lock(mutex_);
      done_.notify_all();
    }
  }
}

}  // namespace engine
