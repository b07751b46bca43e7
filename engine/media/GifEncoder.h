#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/media/GifPalette.h"

namespace engine {

struct GifEncodingJob;

struct GifFrame {
  std::shared_ptr<const Texture2D> texture;  // alpha is dropped
  float delay = 0.1f;                        // seconds, kept to hundredths
};

// A GIF being encoded on worker threads; poll it from the main thread.
class GifEncoding {
 public:
  float progress() const;  // 0..1
  bool isDone() const { return done_.load(); }
  bool failed() const;
  std::string error() const;
  std::vector<uint8_t> bytes() const;  // empty until done

 private:
  friend class GifEncoder;
  friend struct GifEncodingJob;
  void Finish(std::vector<uint8_t> bytes, std::string error);

  std::atomic<int> framesDone_{0};
  int framesTotal_ = 0;
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;
  std::vector<uint8_t> bytes_;
  std::string error_;
};

// Animated GIF files from RGBA frames. The screen is as large as the largest
// frame; frames are placed at its top left. Each frame's image data is
// compressed on its own (in parallel on the workers), then giflib writes the
// file around it.
class GifEncoder {
 public:
  struct Options {
    GifPaletteMode palette = GifPaletteMode::Fixed;
    int loopCount = 0;  // 0: forever
  };

  // Empty, with the reason in `error`, for no frames or frames without pixels.
  static std::vector<uint8_t> Encode(const std::vector<GifFrame>& frames, const Options& options,
                                     std::string* error = nullptr);
  // The frames' pixels are copied now, so the textures may change meanwhile;
  // progress counts compressed frames.
  static std::shared_ptr<GifEncoding> EncodeAsync(const std::vector<GifFrame>& frames, const Options& options);
};

}  // namespace engine
