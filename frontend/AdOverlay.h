#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"

namespace frontend {

// The mediation SDK's ads as the phone would show them over the game: the
// banner strip and, above everything, a full-screen interstitial or rewarded
// ad. A full-screen ad takes every touch and the back key; the banner takes
// the touches that land on it.
class AdOverlay {
 public:
  struct Creative {
    engine::Rect area, picture, title, line, action;
    std::shared_ptr<engine::Texture2D> image;
    std::string advertiser, headline, callToAction;
    engine::Color background, accent;
  };
  struct Banner {
    engine::Rect strip;  // the whole width, in the banner's background colour
    engine::Color stripColor;
    Creative creative;
  };
  struct FullScreen {
    Creative creative;
    engine::Rect close, notice;
    bool closable = false;
    std::string noticeText;  // the countdown, or the reward earned
  };
  struct Layout {
    std::optional<Banner> banner;
    std::optional<FullScreen> fullScreen;
  };

  // What is on screen for a screen of that size, in pixels from the bottom left.
  static Layout Current(int screenWidth, int screenHeight);
  // True when an ad took the event, which then must not reach the engine.
  bool Handle(const engine::InputEvent& e, int screenWidth, int screenHeight);

 private:
  enum class Target { None, Close, FullScreenAd, Banner };
  static Target Hit(const Layout& layout, engine::Vector2 at);
  Target pressed_ = Target::None;
};

}  // namespace frontend
