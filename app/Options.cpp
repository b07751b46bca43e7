#include "app/Options.h"

#include <cstdlib>
#include <stdexcept>

namespace app {
namespace {

bool TakeValue(int& i, int argc, char** argv, std::string& out, std::string& error) {
  if (i + 1 >= argc) {
    error = std::string(argv[i]) + " needs a value";
    return false;
  }
  out = argv[++i];
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: doredazi [options]\n"
         "  --headless          run without a window\n"
         "  --frames N          run N frames, then exit\n"
         "  --autoplay N        headless: play N kicks in the game scene with a scripted player\n"
         "  --dt S              fixed frame length in seconds (default 1/60)\n"
         "  --realtime          pace frames to the wall clock\n"
         "  --seed S            seed the random source\n"
         "  --data-dir DIR      folder for saves and preferences\n"
         "  --screenshot FILE   write a PNG of the last frame\n"
         "  --stats             print frame-time figures at exit\n"
         "  --verbose           debug build: the engine log goes to standard error\n"
         "  --remote-config FILE  the remote-configuration server (default assets/remote_config.json)\n"
         "  --offline           no network: the configuration server cannot be reached\n"
         "  --allow-offline     let the start-up go on without a connection\n"
         "  --scene NAME        start in a practice scene: Practice, DemoShoot or DemoKeeper\n"
         "  --link URL          open the application with a dynamic link (logged once the start-up subscribes)\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], v;
    try {
      if (a == "--headless") {
        o.headless = true;
      } else if (a == "--realtime") {
        o.realtime = true;
      } else if (a == "--verbose") {
        o.verbose = true;
      } else if (a == "--offline") {
        o.offline = true;
      } else if (a == "--allow-offline") {
        o.allowOfflineMode = true;
      } else if (a == "--remote-config") {
        if (!TakeValue(i, argc, argv, o.remoteConfig, error)) return std::nullopt;
      } else if (a == "--stats") {
        o.stats = true;
      } else if (a == "--autoplay") {
        if (!TakeValue(i, argc, argv, v, error)) return std::nullopt;
        o.autoplay = std::stoi(v);
        if (o.autoplay < 1) throw std::invalid_argument("range");
      } else if (a == "--frames") {
        if (!TakeValue(i, argc, argv, v, error)) return std::nullopt;
        o.frames = std::stoi(v);
      } else if (a == "--dt") {
        if (!TakeValue(i, argc, argv, v, error)) return std::nullopt;
        o.dt = std::stof(v);
        if (!(o.dt > 0 && o.dt <= 1)) throw std::invalid_argument("range");
      } else if (a == "--seed") {
        if (!TakeValue(i, argc, argv, v, error)) return std::nullopt;
        o.seed = std::stoull(v);
      } else if (a == "--data-dir") {
        if (!TakeValue(i, argc, argv, o.dataDir, error)) return std::nullopt;
      } else if (a == "--link") {
        if (!TakeValue(i, argc, argv, o.link, error)) return std::nullopt;
      } else if (a == "--scene") {
        if (!TakeValue(i, argc, argv, o.scene, error)) return std::nullopt;
      } else if (a == "--screenshot") {
        if (!TakeValue(i, argc, argv, o.screenshot, error)) return std::nullopt;
      } else if (a == "--help" || a == "-h") {
        error = "";
        return std::nullopt;
      } else if (a.rfind("--", 0) == 0) {
        error = "unknown option " + a;
        return std::nullopt;
      } else {
        o.rest.push_back(a);
      }
    } catch (const std::exception&) {
      error = "bad value '" + v + "' for " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
