// assetgen: writes every generated resource under --out, deterministically.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <string>

#include "common/Generator.h"

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--out") out = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: assetgen --out RESOURCES_DIR\n");
    return 2;
  }
  const assetgen::Output output{out};
  auto& generators = assetgen::Generators();
  std::sort(generators.begin(), generators.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::future<void>> running;
  for (const auto& generator : generators) {
    running.push_back(std::async(std::launch::async, [&] { generator.run(output); }));
  }
  int failures = 0;
  for (std::size_t i = 0; i < running.size(); ++i) {
    try {
      running[i].get();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "assetgen: %s: %s\n", generators[i].name.c_str(), e.what());
      ++failures;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "assetgen: %zu generators in %.1f s\n", generators.size(), seconds);
  return failures == 0 ? 0 : 1;
}
