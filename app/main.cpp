// atelier: the dress-design game. See --help for the command line.
#include "app/AppOptions.h"
#include "app/Application.h"

#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Picture-sized blocks (decoded images, pixel copies) come straight from the system and go
  // back to it when freed, instead of staying in the heap past the moment they were needed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  int exitCode = 0;
  auto options = app::ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  // On the heap: in a browser the frames go on after main has handed them to the page.
  auto application = std::make_unique<app::Application>(std::move(*options));
  return application->Run();
}
