#pragma once
#include <functional>

namespace app {

// The headless demo: after the start-up reaches the menu, enters "Main" and
// plays `kicks` kicks with the scripted player, taking the one continue of a
// run and restarting after game over, as a player would. One line per kick
// and a closing summary go to standard output.
class Autoplay {
 public:
  // `frame` advances the clock by one frame and runs it.
  explicit Autoplay(std::function<void()> frame) : frame_(std::move(frame)) {}

  // 0 when every kick was played and decided.
  int Run(int kicks);

 private:
  bool FramesUntil(const std::function<bool()>& done, int limit);
  void Tap();
  std::function<void()> frame_;
};

}  // namespace app
