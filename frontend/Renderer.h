#pragma once
#include <cstdint>
#include <vector>

namespace frontend {

class AdOverlay;
class DialogModal;
class FrameStats;

// What the front end adds on top of the engine's own pictures.
struct FrameExtras {
  const DialogModal* dialogs = nullptr;
  const FrameStats* overlay = nullptr;  // the frame-time graph, when shown
  const AdOverlay* ads = nullptr;       // the mediation SDK's banner and full-screen ads
};

// Draws what the engine holds, once per frame.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const FrameExtras& extras) = 0;
  // The last frame as RGBA8, rows bottom up; false when there is none.
  virtual bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual bool drawsPixels() const = 0;
  // Wall time the last frame waited for the picture to be finished (the
  // rasteriser's share, offscreen), in seconds.
  virtual double lastPresentSeconds() const { return 0; }
};

// Stands in when there is neither a display nor an offscreen context.
class NullRenderer final : public Renderer {
 public:
  void Render(const FrameExtras&) override {}
  bool ReadFrame(std::vector<uint8_t>&, int&, int&) override { return false; }
  bool drawsPixels() const override { return false; }
};

}  // namespace frontend
