#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The moment of a run that --screenshot shows.
struct ScreenshotMoment {
  enum class Kind {
    LastFrame,  // the run's last frame
    Frame,      // frame `number`
    LastKick,   // kick `number` decided, its banner up (an autoplay run's default)
    Aim,        // the ball placed and the scene settled, ready to kick
    Flight,     // the ball in the air, a quarter second after the kick
    Goal,       // the first goal, its banner up
    Miss,       // the first miss, its banner up
    Wall,       // ready to kick with the wall standing
    GameOver,   // the game-over screen
  };
  Kind kind = Kind::LastFrame;
  int number = 0;

  // A frame number from 1, or the name of a moment of play; nothing for
  // anything else.
  static std::optional<ScreenshotMoment> Parse(const std::string& text);
  // The names Parse takes, for messages: "aim, flight, ...".
  static std::string Names();
  // "a goal", "frame 300", "the decision of kick 8".
  std::string Describe() const;
};

// Watches a run for its moment, from the game's events and state after each
// frame; the first moment of its kind counts.
class ScreenshotWatch {
 public:
  explicit ScreenshotWatch(ScreenshotMoment moment);
  ~ScreenshotWatch();
  ScreenshotWatch(const ScreenshotWatch&) = delete;
  ScreenshotWatch& operator=(const ScreenshotWatch&) = delete;

  // Asked once after each drawn frame: true when this frame shows the moment.
  bool Due();

 private:
  // The watched event happened: due `delay` seconds of real play later.
  void Arm(double delay);

  ScreenshotMoment moment_;
  uint64_t shotToken_ = 0, finishToken_ = 0;
  int decided_ = 0;       // kicks decided so far
  double dueAt_ = -1;     // unscaled seconds; -1: not yet armed
  int readyFrames_ = 0;   // frames in a row ready to kick
};

}  // namespace app
