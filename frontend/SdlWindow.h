#pragma once
#include <memory>
#include <string>

#include "frontend/GlContext.h"

struct SDL_Window;

namespace frontend {

// A resizable desktop window with a GL 3.3 core context, made current.
class SdlWindow final : public GlContext {
 public:
  // Nothing when there is no display or no such context; `error` says why.
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  int width() const override;
  int height() const override;
  bool offscreen() const override { return false; }
  void Present() override;
  // Window points to drawable pixels (more than 1 on high-density screens).
  float pixelScale() const;
  unsigned windowId() const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace frontend
