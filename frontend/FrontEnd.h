#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "frontend/AdOverlay.h"
#include "frontend/DialogModal.h"
#include "frontend/FrameStats.h"
#include "frontend/InputTranslator.h"

namespace frontend {

class FramePacer;
class GlContext;
class Renderer;
class SdlAudioOutput;
class SdlWindow;

struct FrontEndOptions {
  int width = 540;
  int height = 960;
  bool window = true;  // false: offscreen even when there is a display
  bool draw = true;    // false: neither window nor offscreen drawing (a headless run)
  std::string title = "Doredazi";
};

enum class FrontEndMode { Window, Offscreen, None };

// The desktop's view of the engine: a window (or an offscreen context, or
// nothing) that shows every frame and feeds mouse, touch and keys back in.
class FrontEnd {
 public:
  explicit FrontEnd(const FrontEndOptions& options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  FrontEndMode mode() const { return mode_; }
  const std::string& whyNotWindow() const { return why_; }
  // Why a window plays no sound (empty when it does, and without a window).
  const std::string& whyNoSound() const { return whyNoSound_; }
  // Handles the window's events and pushes input to the engine; false once
  // the window was closed.
  bool PumpEvents();
  // Hands the engine's playing voices to the sound device (windows only).
  void SyncAudio();
  void Render();
  // Of the last Render, the wall time spent waiting for the finished picture.
  double lastPresentSeconds() const;
  void RecordFrameTime(double milliseconds) { stats_.Add(milliseconds); }
  const FrameStats& stats() const { return stats_; }
  bool overlayVisible() const { return overlay_; }
  bool Screenshot(const std::string& path, std::string& error);
  // The last frame as RGBA8, rows bottom up; false when nothing draws pixels.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);

 private:
  void UpdateScreenFacts();
  void Deliver(const engine::InputEvent& e);
  void OnWindowEvent(uint8_t event);

  FrontEndMode mode_ = FrontEndMode::None;
  std::string why_, whyNoSound_;
  std::unique_ptr<GlContext> context_;
  SdlWindow* window_ = nullptr;  // context_ when it is a window
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlAudioOutput> audio_;
  InputTranslator input_;
  DialogModal dialogs_;
  AdOverlay ads_;
  std::set<int> engineFingersDown_;  // so a modal never strands a touch the engine saw begin
  FrameStats stats_;
  bool overlay_ = false;
};

struct LoopOptions {
  int frames = -1;     // -1: until the application quits or the window closes
  bool pace = true;    // to the application's target frame rate
  FramePacer* pacer = nullptr;  // the pacing's clock and sleep; none: the machine's
  bool stats = false;  // print frame-time figures at exit
  std::string screenshot;
  // Asked after each frame is drawn: the first frame it answers true for is
  // the screenshot. None: the last frame is.
  std::function<bool()> screenshotDue;
  std::string screenshotMoment;  // names the moment when it never came
};

// Runs frames: events in, `frame` (one engine frame), render. Returns 0, or 1
// when the screenshot could not be written.
int RunLoop(FrontEnd& frontEnd, const LoopOptions& options, const std::function<void()>& frame);

}  // namespace frontend
