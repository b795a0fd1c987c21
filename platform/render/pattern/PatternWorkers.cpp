/*
 * Shares out each stage's rows through one atomic counter and counts the finished ones in another,
 * so threads take bands without locking. Start resets both counters and raises generation_ under
 * the mutex; a waiting worker notices the new number, runs Work through the stages in order and
 * goes back to waiting. Together working_ and the last stage's rowsDone tell busy, Wait and the
 * next Start whether the job is over.
 */
#include "platform/render/pattern/PatternWorkers.h"

#include <algorithm>
#include <cassert>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {
namespace {

constexpr int kRowsPerThread = 256;

int UsableCpus() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // The library may report 0 when it cannot tell the number of CPUs.
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int PatternWorkers::SuitableThreadCount(int rows) {
  // 1000 rows give 1000 / 256 = 3 threads if there are that many CPUs; 200 rows give 0, raised to
  // 1.
  return std::clamp(rows / kRowsPerThread, 1, UsableCpus());
}

PatternWorkers::PatternWorkers(int threadCount, std::vector<BandJob> stages)
    : stages_(std::move(stages)), progress_(stages_.size()) {
  const int count = std::max(1, threadCount);
  threads_.reserve(std::size_t(count));
  // Started in the body, when the mutex and conditions declared after threads_ already exist.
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

void PatternWorkers::Start(std::initializer_list<int> rowCounts) {
  assert(rowCounts.size() == stages_.size());
  {
    std::unique_lock lock(mutex_);
    assert(progress_.empty() || progress_.back().rowsDone.load() >= progress_.back().rowCount);
    // A thread that woke late may still be looking at the finished job; it leaves at once.
    done_.wait(lock, [this] { return working_.load(std::memory_order_acquire) == 0; });
    auto count = rowCounts.begin();
    for (Progress& progress : progress_) {
      progress.rowCount = std::max(0, *count++);
      progress.nextRow.store(0, std::memory_order_relaxed);
      progress.rowsDone.store(0, std::memory_order_relaxed);
    }
    ++generation_;
  }
  wake_.notify_all();
}

bool PatternWorkers::busy() const {
  if (progress_.empty()) return false;
  const Progress& last = progress_.back();
  return working_.load(std::memory_order_acquire) > 0 ||
         last.rowsDone.load(std::memory_order_acquire) < last.rowCount;
}

void PatternWorkers::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy(); });
}

void PatternWorkers::WorkerLoop() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      working_.fetch_add(1, std::memory_order_acq_rel);
    }
    Work();
    std::lock_guard lock(mutex_);
    // Work returns only once every stage is complete, so the last thread out can announce the end
    // of the job.
    if (working_.fetch_sub(1, std::memory_order_acq_rel) == 1) done_.notify_all();
  }
}

void PatternWorkers::Work() {
  for (std::size_t s = 0; s < stages_.size(); ++s) {
    Progress& progress = progress_[s];
    // With 20 rows the takes begin at 0, 8 and 16, the last cut to four rows; a later take gets 24
    // or more and ends the loop.
    for (int begin = progress.nextRow.fetch_add(kRowsPerTake); begin < progress.rowCount;
         begin = progress.nextRow.fetch_add(kRowsPerTake)) {
      const int end = std::min(begin + kRowsPerTake, progress.rowCount);
      stages_[s](begin, end);
      FinishRows(s, end - begin);
    }
    // The next stage reads what this one wrote: wait for the rows other threads still hold.
    for (int done = progress.rowsDone.load(std::memory_order_acquire); done < progress.rowCount;
         done = progress.rowsDone.load(std::memory_order_acquire)) {
      progress.rowsDone.wait(done);
    }
  }
}

void PatternWorkers::FinishRows(std::size_t stage, int rows) {
  Progress& progress = progress_[stage];
  // fetch_add returns the old count: 16 done plus a last band of 4 reaches 20, and only then are
  // the sleepers woken.
  if (progress.rowsDone.fetch_add(rows, std::memory_order_acq_rel) + rows < progress.rowCount) return;
  progress.rowsDone.notify_all();
}

}  // namespace engine
