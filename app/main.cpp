/*
 * Passes a leading `save` to its own command; other arguments are parsed into options and run.
 */
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/SaveCommand.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "save") return RunSaveCommand({argv + 2, argv + argc});
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    // A null result with an empty error counts as success.
    if (error.empty()) {
      std::fputs(app::UsageText().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "doredazi: %s\n%s", error.c_str(), app::UsageHint().c_str());
    return 2;
  }
  return app::Run(*options);
}
