#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"
#include "engine/media/GifImage.h"
#include "engine/ui/Image.h"

namespace engine {

// Shows the frames of an animated image one after another, each for its
// delay (a delay of 0 shows for a tenth of a second, as viewers do). Runs on
// real time by default, so slow motion does not slow a preview.
class AnimatedImagePlayer : public Component {
 public:
  bool loop = true;
  bool useUnscaledTime = true;
  // Shows each frame when set.
  Ref<Image> target;
  // Called with the new frame's index whenever the shown frame changes.
  std::function<void(int)> onFrameChanged;

  // From the first frame; false (and stopped) for bytes that are not a GIF.
  bool Play(const std::vector<uint8_t>& gifBytes);
  void Play(std::shared_ptr<const GifImage> image);
  void Stop();  // back to no image
  void Pause() { playing_ = false; }
  void Resume() { playing_ = image_ != nullptr; }
  bool isPlaying() const { return playing_; }

  const std::shared_ptr<const GifImage>& image() const { return image_; }
  int frameIndex() const { return frame_; }
  int frameCount() const { return image_ ? static_cast<int>(image_->frames.size()) : 0; }
  std::shared_ptr<Texture2D> texture() const;
  std::shared_ptr<Sprite> sprite() const;  // for an image widget

  void Advance(float seconds);
  void Update() override;

 private:
  float Delay(int frame) const;
  void Show(int frame);

  std::shared_ptr<const GifImage> image_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
  int frame_ = 0;
  float shownFor_ = 0;
  bool playing_ = false;
};

}  // namespace engine
