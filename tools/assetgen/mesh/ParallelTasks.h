#pragma once
// Runs independent tasks on a few worker threads. Each task writes only its own
// results, so the outcome does not depend on which thread ran what; the first
// exception thrown by a task is rethrown once all have finished.

#include <functional>
#include <vector>

namespace assetgen {

void RunInParallel(const std::vector<std::function<void()>>& tasks);

}  // namespace assetgen
