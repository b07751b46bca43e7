#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace app {

// The scripted player of --autoplay: after the start-up reaches the menu it
// enters "Main" and plays its kicks, taking the one continue of a run and
// restarting after game over, as a player would. One line per kick and a
// closing summary go to standard output; then it quits the application, with
// 0 when every kick was played and decided and 1 otherwise. It lives on an
// object kept across scene loads and plays one frame at a time, so any run
// (headless, offscreen or in a window) can carry it.
class Autoplay : public engine::Behaviour {
 public:
  // The player for `kicks` kicks, on an object of its own.
  static Autoplay* Begin(int kicks);

  void Start() override;

 private:
  engine::Coroutine Play();
  // Frames until `done` holds or `limit` frames have passed; `met` tells which.
  engine::Coroutine FramesUntil(std::function<bool()> done, int limit, bool& met);
  engine::Coroutine Frames(int count);
  engine::Coroutine Tap();
  void Finish(int code);

  int kicks_ = 0;
};

}  // namespace app
