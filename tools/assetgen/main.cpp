// assetgen: writes every generated resource under --out, deterministically, and
// optionally a contact sheet of the pattern and fabric previews for review.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <string>

#include "common/Generator.h"
#include "image/ContactSheet.h"

namespace {

struct Options {
  std::string out;
  std::string contactSheet;
};

// Returns false on an unknown flag or a flag without its value.
bool ParseOptions(int argc, char** argv, Options& options) {
  // Flags and values come in pairs, hence the step of two; a repeated flag keeps its last value.
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    if (flag == "--out") options.out = argv[i + 1];
    else if (flag == "--contact-sheet") options.contactSheet = argv[i + 1];
    else return false;
  }
  // The output directory is required, and an empty value is rejected too.
  return !options.out.empty();
}

int RunGenerators(const assetgen::Output& output) {
  auto& generators = assetgen::Generators();
  // Registration order across source files is not fixed, so sorting gives failure messages a
  // stable order. It must happen before the tasks start, because they refer to elements of this
  // list.
  std::sort(generators.begin(), generators.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::vector<std::future<void>> running;
  for (const auto& generator : generators) {
    // Each generator gets its own thread, so none may rely on another's output, and state they
    // share must tolerate concurrent use. The list must not change until every task has finished.
    running.push_back(std::async(std::launch::async, [&] { generator.run(output); }));
  }
  int failures = 0;
  for (std::size_t i = 0; i < running.size(); ++i) {
    try {
      // Waits for the task and rethrows its exception here; catching inside the loop lets the
      // remaining generators still be collected and reported. Index i matches the generator
      // because both lists share one order.
      running[i].get();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: %s: %s\n", generators[i].name.c_str(), e.what());
      ++failures;
    }
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: assetgen --out RESOURCES_DIR [--contact-sheet PNG_PATH]\n");
    return 2;
  }
  const assetgen::Output output{options.out};
  const auto start = std::chrono::steady_clock::now();
  int failures = RunGenerators(output);
  // Starts only once every generator has finished without failing.
  if (failures == 0 && !options.contactSheet.empty()) {
    try {
      assetgen::WriteContactSheet(output, options.contactSheet);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: contact sheet: %s\n", e.what());
      ++failures;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "assetgen: %zu generators in %.1f s\n", assetgen::Generators().size(), seconds);
  // Exit status is 1 for any number of failures, while bad arguments return 2.
  return failures == 0 ? 0 : 1;
}
