/*
 * Plays a decoded GIF by adding up elapsed seconds and stepping on once the current frame has had
 * its delay. Play resets the clock and shows frame 0, Update passes a time step to Advance, and
 * Advance moves through Show, which sets the target's sprite and then calls onFrameChanged.
 * Sprites are built once in Play, one per frame, so frame_ indexes both lists.
 */
#include "engine/media/AnimatedImagePlayer.h"

#include "engine/Time.h"
#include "engine/media/GifDecoder.h"

namespace engine {

namespace {
constexpr float kDefaultDelay = 0.1f;
constexpr int kMaxStepsPerAdvance = 10000;  // a long pause must not spin
}  // namespace

bool AnimatedImagePlayer::Play(const std::vector<uint8_t>& gifBytes) {
  auto image = GifDecoder::Decode(gifBytes);
  if (!image) {
    Stop();
    return false;
  }
  Play(std::shared_ptr<const GifImage>(std::move(image)));
  return true;
}

void AnimatedImagePlayer::Play(std::shared_ptr<const GifImage> image) {
  image_ = std::move(image);
  sprites_.clear();
  if (image_)
    for (auto& f : image_->frames) sprites_.push_back(Sprite::Create(f, f->name));
  playing_ = frameCount() > 0;
  shownFor_ = 0;
  // No frame has index -1, so Show(0) below is not skipped as unchanged.
  frame_ = -1;
  if (playing_) Show(0);
}

void AnimatedImagePlayer::Stop() {
  image_.reset();
  sprites_.clear();
  playing_ = false;
  frame_ = 0;
  shownFor_ = 0;
}

std::shared_ptr<Texture2D> AnimatedImagePlayer::texture() const {
  return frame_ >= 0 && frame_ < frameCount() ? image_->frames[static_cast<size_t>(frame_)] : nullptr;
}

std::shared_ptr<Sprite> AnimatedImagePlayer::sprite() const {
  return frame_ >= 0 && frame_ < static_cast<int>(sprites_.size()) ? sprites_[static_cast<size_t>(frame_)] : nullptr;
}

float AnimatedImagePlayer::Delay(int frame) const {
  float d = frame < static_cast<int>(image_->delays.size()) ? image_->delays[static_cast<size_t>(frame)] : 0;
  return d > 0 ? d : kDefaultDelay;
}

void AnimatedImagePlayer::Show(int frame) {
  if (frame == frame_) return;
  frame_ = frame;
  if (target) target->setSprite(sprite());
  if (onFrameChanged) onFrameChanged(frame);
}

void AnimatedImagePlayer::Advance(float seconds) {
  if (!playing_ || !image_) return;
  shownFor_ += seconds;
  // Time beyond a delay carries over: with delays 0.1 and 0.05, Advance(0.12) shows frame 1 with
  // 0.02 already spent. playing_ is tested before Delay because a callback run by Show may call
  // Stop, which drops the image.
  for (int steps = 0; playing_ && shownFor_ >= Delay(frame_) && steps < kMaxStepsPerAdvance; ++steps) {
    shownFor_ -= Delay(frame_);
    int next = frame_ + 1;
    if (next >= frameCount()) {
      if (!loop) {
        playing_ = false;  // stays on the last frame
        shownFor_ = 0;
        return;
      }
      next = 0;
    }
    Show(next);
  }
}

void AnimatedImagePlayer::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
