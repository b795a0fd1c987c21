#include "platform/render/pattern/PatternWorkers.h"

#include <algorithm>
#include <cassert>

namespace engine {

PatternWorkers::PatternWorkers(int threadCount) {
  const int count = std::max(1, threadCount);
  threads_.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

PatternWorkers::~PatternWorkers() {
  Wait();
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
    job_ = std::make_shared<Job>(std::move(stages));
    ++generation_;
  }
  wake_.notify_all();
}

bool PatternWorkers::busy() const {
  const Job* job = job_.get();
  if (!job || job->stages.empty()) return false;
  return job->progress.back().rowsDone.load(std::memory_order_acquire) < job->stages.back().rowCount;
}

void PatternWorkers::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy(); });
}

void PatternWorkers::WorkerLoop() {
  unsigned seen = 0;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      job = job_;
    }
    Work(*job);
  }
}

void PatternWorkers::Work(Job& job) {
  for (std::size_t s = 0; s < job.stages.size(); ++s) {
    const Stage& stage = job.stages[s];
    Progress& progress = job.progress[s];
    for (int begin = progress.nextRow.fetch_add(kRowsPerTake); begin < stage.rowCount;
         begin = progress.nextRow.fetch_add(kRowsPerTake)) {
      const int end = std::min(begin + kRowsPerTake, stage.rowCount);
      stage.job(begin, end);
      FinishRows(job, s, end - begin);
    }
    // The next stage reads what this one wrote: wait for the rows other threads still hold.
    for (int done = progress.rowsDone.load(std::memory_order_acquire); done < stage.rowCount;
         done = progress.rowsDone.load(std::memory_order_acquire)) {
      progress.rowsDone.wait(done);
    }
  }
}

void PatternWorkers::FinishRows(Job& job, std::size_t stage, int rows) {
  Progress& progress = job.progress[stage];
  if (progress.rowsDone.fetch_add(rows, std::memory_order_acq_rel) + rows < job.stages[stage].rowCount) return;
  progress.rowsDone.notify_all();
  if (stage + 1 == job.stages.size()) {
    std::lock_guard lock(mutex_);
    done_.notify_all();
  }
}

}  // namespace engine
