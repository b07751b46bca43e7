#pragma once
#include <memory>
#include <string>

#include "frontend/GlContext.h"

namespace frontend {

// A GL 3.3 core context with no window and no surface (Mesa's surfaceless
// platform), for rendering without a display.
class EglOffscreenContext final : public GlContext {
 public:
  // Nothing when the driver cannot give such a context; `error` says why.
  static std::unique_ptr<EglOffscreenContext> Create(int width, int height, std::string& error);
  ~EglOffscreenContext() override;
  EglOffscreenContext(const EglOffscreenContext&) = delete;
  EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool offscreen() const override { return true; }
  // Waits for the frame, as a window's swap would, so frames never pile up.
  void Present() override;
  void Resize(int width, int height);

 private:
  EglOffscreenContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace frontend
