// atelier: the dress-design game. See --help for the command line.
#include "app/AppOptions.h"
#include "app/Application.h"

#include <memory>

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = app::ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  // On the heap: in a browser the frames go on after main has handed them to the page.
  auto application = std::make_unique<app::Application>(std::move(*options));
  return application->Run();
}
