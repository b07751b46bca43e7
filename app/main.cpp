#include <cstdio>
#include <cstdlib>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/SaveCommand.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "save") return RunSaveCommand({argv + 2, argv + argc});
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fputs(app::UsageText().c_str(), error.empty() ? stdout : stderr);
    if (!error.empty()) std::fprintf(stderr, "doredazi: %s\n", error.c_str());
    return error.empty() ? 0 : 2;
  }
  if (app::WantsFrontEnd(*options)) return app::RunWindowed(*options);
  return app::RunHeadless(*options);
}
