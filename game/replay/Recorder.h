#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"

namespace Assets::GifAssets::GifReplay {

// Films every kick in small frames at a low rate; on request encodes the
// take into an animated GIF (with progress) and shares it.
class Recorder final : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  int32_t Width = 150, Height = 150;
  int32_t FramesPerSecond = 7;
  float MaxDuration = 10;
  bool isRecording = false, isEncoding = false;
  float _duration = 0;
  std::vector<std::shared_ptr<engine::Texture2D>> _textures;
  std::vector<uint8_t> Binary;

  void StartRecording();
  void StopRecording();
  std::shared_ptr<engine::Texture2D> GetLastFrameOfGoal() const;
  void EncodeToGif(std::function<void()> onDone);
  void Share();
  void SetProgress(float value);

 private:
  engine::Coroutine Record();
  engine::Coroutine Encode(std::function<void()> onDone);
  std::shared_ptr<engine::Texture2D> Capture();
};

}  // namespace Assets::GifAssets::GifReplay
