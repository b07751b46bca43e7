#pragma once
#include <cstdint>
#include <vector>

namespace frontend {

class FrameStats;

// Draws what the engine holds, once per frame.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // `overlay`: the frame-time graph to draw on top, or none.
  virtual void Render(const FrameStats* overlay) = 0;
  // The last frame as RGBA8, rows bottom up; false when there is none.
  virtual bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual bool drawsPixels() const = 0;
};

// Stands in when there is neither a display nor an offscreen context.
class NullRenderer final : public Renderer {
 public:
  void Render(const FrameStats*) override {}
  bool ReadFrame(std::vector<uint8_t>&, int&, int&) override { return false; }
  bool drawsPixels() const override { return false; }
};

}  // namespace frontend
