/*
 * Works out where the SDK's current ads sit on the screen and turns input on them into SDK calls.
 * The layout is read afresh from the SDK for each event, and only the pressed target is remembered
 * in between. A tap counts when press and release resolve to the same target. The result tells the
 * caller whether to keep the event from the engine.
 */
#include "frontend/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "platform/ads/AdMediationSdk.h"

namespace frontend {
namespace {

using platform::ads::AdKind;
using platform::ads::AdMediationSdk;

// Copies only the ad's content and colours; the rectangles are left for the layout functions.
AdOverlay::Creative FromAd(const platform::ads::AdCreative& ad) {
  AdOverlay::Creative c;
  c.image = ad.picture;
  c.advertiser = ad.advertiser;
  c.headline = ad.headline;
  c.callToAction = ad.callToAction;
  c.background = ad.background;
  c.accent = ad.accent;
  return c;
}

AdOverlay::Banner LayOutBanner(const AdMediationSdk::BannerView& view, float w, float h) {
  // Banner sizes are in dp, one pixel each at 160 dpi, which is also assumed when the screen
  // reports no density. At 320 dpi a 50 dp high banner takes 100 pixels.
  const float scale = (engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160) / 160;
  const float bw = std::min(w, view.widthDp * scale), bh = view.heightDp * scale;
  using platform::ads::BannerPosition;
  const float y = view.position == BannerPosition::BottomCenter ? 0
                  : view.position == BannerPosition::TopCenter  ? h - bh
                                                                : (h - bh) / 2;
  AdOverlay::Banner b;
  // The strip spans the screen, but taps are tested against the creative's area, which is the
  // centred banner alone.
  b.strip = {0, y, w, bh};
  b.stripColor = view.background;
  b.creative = FromAd(*view.creative);
  AdOverlay::Creative& c = b.creative;
  c.area = {(w - bw) / 2, y, bw, bh};
  const float pad = bh * 0.1f;
  // A 100 pixel high banner gets a pad of 10 and an 80 pixel square picture; the text takes what
  // is left between picture and action.
  c.picture = {c.area.x + pad, y + pad, bh - 2 * pad, bh - 2 * pad};
  const float textX = c.picture.xMax() + pad, actionW = bw * 0.26f;
  c.action = {c.area.xMax() - actionW - pad, y + bh * 0.2f, actionW, bh * 0.6f};
  const float textW = c.action.x - textX - pad;
  c.title = {textX, y + bh * 0.5f, textW, bh * 0.45f};
  c.line = {textX, y + bh * 0.08f, textW, bh * 0.4f};
  return b;
}

// Rounds up, so a countdown with 0.2 seconds left still reads 1, not 0.
std::string Seconds(double s) { return std::to_string(static_cast<int>(std::ceil(s))); }

AdOverlay::FullScreen LayOutFullScreen(const AdMediationSdk::FullScreenView& view, float w, float h) {
  AdOverlay::FullScreen f;
  f.creative = FromAd(*view.creative);
  AdOverlay::Creative& c = f.creative;
  c.area = {0, 0, w, h};
  const float side = std::min(w * 0.78f, h * 0.45f);
  // Placed by its top edge at 86% of the height; title and line hang below it and move with its
  // size. On 1000 by 2000 the side is 780, the picture's bottom 940 and the title's 760.
  c.picture = {(w - side) / 2, h * 0.86f - side, side, side};
  c.title = {w * 0.06f, c.picture.y - h * 0.09f, w * 0.88f, h * 0.07f};
  c.line = {w * 0.06f, c.title.y - h * 0.06f, w * 0.88f, h * 0.05f};
  c.action = {w * 0.2f, h * 0.1f, w * 0.6f, h * 0.085f};
  const float button = std::max(40.0f, std::min(w, h) * 0.1f);
  f.close = {w - button - 14, h - button - 14, button, button};
  // The 42 is three margins of 14: left of the notice, between it and the close button, and right
  // of that button.
  f.notice = {14, h - button - 14, w - button - 42, button};
  f.closable = view.closable;
  // A rewarded ad keeps its reward text even once closable; other kinds lose the notice at that
  // point.
  if (view.kind == AdKind::Rewarded)
    f.noticeText = view.rewardEarned ? "Reward earned" : "Reward in " + Seconds(view.secondsLeft) + " s";
  else if (!view.closable)
    f.noticeText = "Close in " + Seconds(view.secondsLeft) + " s";
  return f;
}

}  // namespace

AdOverlay::Layout AdOverlay::Current(int screenWidth, int screenHeight) {
  Layout l;
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  if (auto banner = AdMediationSdk::ShownBanner()) l.banner = LayOutBanner(*banner, w, h);
  if (auto full = AdMediationSdk::ShownFullScreen()) l.fullScreen = LayOutFullScreen(*full, w, h);
  return l;
}

AdOverlay::Target AdOverlay::Hit(const Layout& l, engine::Vector2 at) {
  // Close is tested before the ad's area, which covers the whole screen and would otherwise claim
  // the press. The banner is out of reach under a full-screen ad.
  if (l.fullScreen) {
    if (l.fullScreen->closable && l.fullScreen->close.Contains(at.x, at.y)) return Target::Close;
    return l.fullScreen->creative.area.Contains(at.x, at.y) ? Target::FullScreenAd : Target::None;
  }
  if (l.banner && l.banner->creative.area.Contains(at.x, at.y)) return Target::Banner;
  return Target::None;
}

bool AdOverlay::Handle(const engine::InputEvent& e, int screenWidth, int screenHeight) {
  using Kind = engine::InputEvent::Kind;
  const Layout l = Current(screenWidth, screenHeight);
  if (!l.fullScreen && !l.banner) {
    // The ads went away during a press; forgetting it keeps a later release from matching an old
    // target.
    pressed_ = Target::None;
    return false;
  }
  const bool primary = e.fingerId == 0;
  if (e.kind == Kind::KeyDown && e.key == engine::KeyCode::Escape && l.fullScreen) {
    AdMediationSdk::PressBack();
    return true;
  }
  if (primary && e.kind == Kind::PointerDown) {
    pressed_ = Hit(l, e.position);
  } else if (primary && e.kind == Kind::PointerUp) {
    const Target released = Hit(l, e.position);
    const Target was = pressed_;
    pressed_ = Target::None;
    if (released == was) {
      if (was == Target::Close) AdMediationSdk::TapClose();
      if (was == Target::FullScreenAd) AdMediationSdk::TapFullScreen();
      if (was == Target::Banner) AdMediationSdk::TapBanner();
    }
    // Decided by where the press began: a press on the banner that ends elsewhere is still kept
    // here, since the engine never saw it start. A press begun in the game and released over the
    // banner goes to the engine.
    return l.fullScreen || was == Target::Banner;
  }
  if (l.fullScreen) return e.kind != Kind::KeyUp;  // key releases still reach the engine
  return pressed_ == Target::Banner && e.kind != Kind::KeyUp && e.kind != Kind::KeyDown;
}

}  // namespace frontend
