/*
 * Opens a window, an offscreen context or neither, and drives frames through whichever it got.
 * Each pass of RunLoop waits on the pacer, pumps SDL events into the engine, runs the caller's
 * engine frame, hands voices to the mixer and renders. The screen size travels from the context
 * into the shared application facts and on to the input translator, so pointer positions and
 * drawing use the same pixels. Input passes the dialogs and then the ads before the engine sees
 * it.
 */
#include "frontend/FrontEnd.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "frontend/EglOffscreenContext.h"
#include "frontend/FramePacer.h"
#include "frontend/PngWriter.h"
#include "frontend/SdlWindow.h"
#include "frontend/audio/SdlAudioOutput.h"
#include "frontend/gl/GlRenderer.h"

namespace frontend {

FrontEnd::FrontEnd(const FrontEndOptions& o) {
  if (!o.draw) {
    why_ = "no drawing asked for";
  } else if (o.window) {
    if (auto w = SdlWindow::Create(o.title, o.width, o.height, why_)) {
      window_ = w.get();
      context_ = std::move(w);
      mode_ = FrontEndMode::Window;
    }
  } else {
    why_ = "offscreen asked for";
  }
  // A window that could not be made also lands here, so why_ can hold both reasons, joined by ";
  // ".
  if (!context_ && o.draw) {
    std::string eglError;
    if ((context_ = EglOffscreenContext::Create(o.width, o.height, eglError)))
      mode_ = FrontEndMode::Offscreen;
    else
      why_ += "; " + eglError;
  }
  if (context_) {
    try {
      renderer_ = std::make_unique<GlRenderer>(*context_);
    } catch (const std::exception& e) {
      why_ += std::string("; renderer: ") + e.what();
      renderer_.reset();
      // window_ points at the object context_ owns, so it is cleared along with it and cannot
      // dangle.
      window_ = nullptr;
      context_.reset();
      mode_ = FrontEndMode::None;
    }
  }
  // renderer_ is never null after this, so Render and ReadFrame need no check.
  if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
  engine::Application::Facts().graphicsAvailable = renderer_->drawsPixels();
  if (mode_ == FrontEndMode::None) {
    // Without any context the screen keeps the size asked for.
    auto& facts = engine::Application::Facts();
    facts.screenWidth = o.width;
    facts.screenHeight = o.height;
  }
  // Comes after the fallback size above, since safe area and orientation are worked out from it.
  UpdateScreenFacts();
  if (mode_ == FrontEndMode::Window) audio_ = SdlAudioOutput::Open(whyNoSound_);
}

FrontEnd::~FrontEnd() {
  audio_.reset();
  renderer_.reset();  // GL objects go while their context is still current
  context_.reset();
}

void FrontEnd::UpdateScreenFacts() {
  auto& facts = engine::Application::Facts();
  if (context_) {
    facts.screenWidth = context_->width();
    facts.screenHeight = context_->height();
  }
  facts.safeArea = {0, 0, static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
  // A square screen counts as portrait.
  facts.orientation = facts.screenHeight >= facts.screenWidth ? engine::ScreenOrientation::Portrait
                                                              : engine::ScreenOrientation::LandscapeLeft;
  if (window_) {
    float scale = window_->pixelScale();
    // Mouse events come in window points while the facts hold pixels: at scale 2, a 1080 x 1920
    // drawable gives a 540 x 960 window.
    input_.SetSizes(static_cast<int>(static_cast<float>(facts.screenWidth) / scale),
                    static_cast<int>(static_cast<float>(facts.screenHeight) / scale), facts.screenWidth,
                    facts.screenHeight);
  }
}

bool FrontEnd::PumpEvents() {
  // Without a window nothing can be closed, so RunLoop keeps going.
  if (!window_) return true;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The rest of the queue is still handled before false is returned.
    if (e.type == SDL_QUIT) open = false;
    // Runs before Translate, so a resize reaches input_ first, and a focus loss reaches the engine
    // before the touch cancels it causes.
    if (e.type == SDL_WINDOWEVENT) OnWindowEvent(e.window.event);
    // Ignoring repeats keeps a held key from flickering the graph. The key still goes on to the
    // engine below.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay_ = !overlay_;
    for (const engine::InputEvent& in : input_.Translate(e)) Deliver(in);
  }
  return open;
}

void FrontEnd::OnWindowEvent(uint8_t event) {
  // The size is refreshed even before the engine exists; the focus and pause messages need its
  // instance.
  if (event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenFacts();
  if (!engine::Engine::Exists()) return;
  // As a phone tells an app it went to the background and came back.
  engine::Engine& eng = engine::Engine::Instance();
  if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_FOCUS_LOST)
    eng.SendApplicationFocus(event == SDL_WINDOWEVENT_FOCUS_GAINED);
  if (event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_RESTORED)
    eng.SendApplicationPause(event == SDL_WINDOWEVENT_MINIMIZED);
}

void FrontEnd::Deliver(const engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  const auto& facts = engine::Application::Facts();
  bool ends = e.kind == Kind::PointerUp || e.kind == Kind::TouchCancel;
  // Finger 0 goes down in the game, a dialog opens, finger 0 goes up: the engine still gets that
  // end, even if the dialog handles it. A finger whose press a dialog took is not in the set, so
  // its end can stop at the dialog.
  const bool engineSawItBegin = ends && engineFingersDown_.count(e.fingerId);
  // A native dialog lies above an ad, and an ad above the game.
  if (dialogs_.Handle(e, facts.screenWidth, facts.screenHeight) && !engineSawItBegin) return;
  if (ads_.Handle(e, facts.screenWidth, facts.screenHeight) && !engineSawItBegin) return;
  if (e.kind == Kind::PointerDown) engineFingersDown_.insert(e.fingerId);
  if (ends) engineFingersDown_.erase(e.fingerId);
  engine::Input::Push(e);
}

void FrontEnd::SyncAudio() {
  if (audio_) audio_->mixer().SetVoices(engine::AudioListener::PlayingVoices());
}

void FrontEnd::Render() { renderer_->Render({&dialogs_, overlay_ ? &stats_ : nullptr, &ads_}); }
double FrontEnd::lastPresentSeconds() const { return renderer_->lastPresentSeconds(); }

bool FrontEnd::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  return renderer_->ReadFrame(rgba, width, height);
}

bool FrontEnd::Screenshot(const std::string& path, std::string& error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadFrame(rgba, w, h)) {
    error = "no frame to capture (no display and no offscreen GL: " + why_ + ")";
    return false;
  }
  return WritePng(path, w, h, rgba, error);
}

int RunLoop(FrontEnd& fe, const LoopOptions& o, const std::function<void()>& frame) {
  auto& facts = engine::Application::Facts();
  FramePacer machinePacer;
  FramePacer& pacer = o.pacer ? *o.pacer : machinePacer;
  bool shot = false;
  int code = 0;
  // shot is set before the attempt, so a failed capture is not retried; the run goes on and
  // returns 1.
  auto screenshot = [&] {
    shot = true;
    std::string error;
    if (fe.Screenshot(o.screenshot, error)) {
      std::printf("screenshot=%s scene=%s frame=%lld\n", o.screenshot.c_str(),
                  engine::SceneManager::GetActiveScene().name().c_str(), static_cast<long long>(engine::Time::frameCount()));
    } else {
      std::fprintf(stderr, "doredazi: %s\n", error.c_str());
      code = 1;
    }
  };
  // frames = 3 runs 0, 1 and 2, frames = 0 runs none, and a negative count has no limit.
  for (int run = 0; (o.frames < 0 || run < o.frames) && !facts.quitRequested; ++run) {
    // No target set: 60 frames a second, so a display without a swap interval does not spin.
    if (o.pace) pacer.Wait(engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60);
    // Taken after the pacer's wait, so the recorded times leave out that sleep but include events,
    // engine frame, audio hand-over and rendering.
    auto started = std::chrono::steady_clock::now();
    if (!fe.PumpEvents()) break;
    frame();
    fe.SyncAudio();
    fe.Render();
    fe.RecordFrameTime(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    if (!o.screenshot.empty() && !shot && o.screenshotDue && o.screenshotDue()) screenshot();
  }
  // Without screenshotDue, the picture left by the last Render is captured here.
  if (!o.screenshot.empty() && !shot) {
    if (!o.screenshotDue) {
      screenshot();
    } else {
      std::fprintf(stderr, "doredazi: no screenshot: the run ended before %s\n", o.screenshotMoment.c_str());
      code = 1;
    }
  }
  if (o.stats) std::printf("%s\n", fe.stats().Summary().c_str());
  return code;
}

}  // namespace frontend
