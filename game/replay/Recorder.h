#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/media/AnimatedImagePlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Assets::GifAssets::GifReplay {

// Films every kick in small frames from its own camera at a low rate; on
// request encodes the take into an animated GIF on the workers (progress on
// the goal screen's bar), plays it in the goal screen and shares it.
class Recorder final : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Canvas> Canvas;  // filmed with the scene when CaptureUI is set
  int32_t Width = 150, Height = 150;
  int32_t FramesPerSecond = 7;
  float MaxDuration = 10;  // seconds of recorded (scaled) time per take
  bool CaptureUI = false;
  bool isRecording = false, isEncoding = false;
  int32_t MasterPalette = 1;  // the GIF encoder's palette mode: 0 fixed, 1 fitted to the take
  engine::Ref<engine::Image> Progress;  // not read
  engine::Ref<engine::AnimatedImagePlayer> AnimatedImage;
  float _duration = 0;
  std::vector<std::shared_ptr<engine::Texture2D>> _textures;
  std::vector<uint8_t> Binary;  // the last encoded GIF

  void StartRecording();
  void StopRecording();
  std::shared_ptr<engine::Texture2D> GetLastFrameOfGoal() const;
  // Encodes the current take; `onDone` runs once the replay plays.
  void EncodeToGif(std::function<void()> onDone);
  // Writes "Replay.gif" and shares it. A running encoding is waited for, and
  // without any, the current take is encoded first: only a finished GIF of
  // the replay asked for is ever shared.
  void Share();
  void SetProgress(float value, std::optional<engine::Color> colour = std::nullopt);

  // Where the shared file goes: the user's own cache folder.
  static std::string ReplayPath();

 private:
  engine::Coroutine Record();
  engine::Coroutine Encode(std::function<void()> onDone);
  std::shared_ptr<engine::Texture2D> Capture();
  void ShareEncoded();

  engine::CoroutineHandle recording_;
  bool shareWhenEncoded_ = false;
};

}  // namespace Assets::GifAssets::GifReplay
