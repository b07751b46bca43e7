#include "game/replay/Recorder.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/media/GifEncoder.h"
#include "engine/render/RenderTexture.h"
#include "game/MatchServices.h"
#include "game/analytics/PlayerStat.h"
#include "game/ui/UIController.h"

namespace Assets::GifAssets::GifReplay {

void Recorder::StartRecording() {
  StopAllCoroutines();
  isRecording = true;
  StartCoroutine(Record());
}

void Recorder::StopRecording() {
  StopAllCoroutines();
  isRecording = false;
}

std::shared_ptr<engine::Texture2D> Recorder::GetLastFrameOfGoal() const {
  return _textures.empty() ? nullptr : _textures.back();
}

void Recorder::EncodeToGif(std::function<void()> onDone) {
  StopAllCoroutines();
  isRecording = false;
  StartCoroutine(Encode(std::move(onDone)));
}

engine::Coroutine Recorder::Record() {
  _textures.clear();
  _duration = 0;
  const float interval = 1.0f / static_cast<float>(FramesPerSecond > 0 ? FramesPerSecond : 7);
  for (;;) {
    if (_duration > MaxDuration) {
      isRecording = false;
      co_return;
    }
    _duration += interval;
    _textures.push_back(Capture());
    co_await engine::WaitForSeconds(interval);
  }
}

std::shared_ptr<engine::Texture2D> Recorder::Capture() {
  if (!Camera) return std::make_shared<engine::Texture2D>(Width, Height);
  auto target = std::make_shared<engine::RenderTexture>(Width, Height, 16);
  auto previous = Camera->targetTexture();
  Camera->setTargetTexture(target);
  Camera->Render();
  Camera->setTargetTexture(previous);
  return target->ReadPixels();
}

engine::Coroutine Recorder::Encode(std::function<void()> onDone) {
  isEncoding = true;
  std::vector<engine::GifFrame> frames;
  const float delay = 1.0f / static_cast<float>(FramesPerSecond > 0 ? FramesPerSecond : 7);
  for (auto& t : _textures) frames.push_back({t, delay});
  if (frames.empty()) frames.push_back({Capture(), delay});
  auto encoding = engine::GifEncoder::EncodeAsync(frames, {});
  while (!encoding->isDone()) {
    SetProgress(encoding->progress());
    co_await engine::NextFrame();
  }
  isEncoding = false;
  if (encoding->failed()) {
    engine::Debug::LogError("Replay encoding failed: " + encoding->error());
    co_return;
  }
  Binary = encoding->bytes();
  SetProgress(1);
  if (auto* ui = UIController::Instance.get(); ui && ui->progress) ui->progress->gameObject()->SetActive(false);
  if (onDone) onDone();
}

void Recorder::SetProgress(float value) {
  if (auto* ui = UIController::Instance.get(); ui && ui->progress) ui->progress->setFillAmount(value);
}

void Recorder::Share() {
  std::filesystem::path file = std::filesystem::path(engine::Application::temporaryCachePath()) / "Replay.gif";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::remove(file, ec);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(Binary.data()), static_cast<std::streamsize>(Binary.size()));
  if (!out) {
    engine::Debug::LogError("Could not write " + file.string());
    return;
  }
  out.close();
  engine::Debug::Log("Share Replay: Check out my sick goal! " + MatchServices::Get().storeLink + " (" + file.string() +
                     ", image/gif)");
  Assets::Scripts::PlayerStat stat;
  stat.type = "share_button_pressed";
  stat.SendEvent("Search");
}

}  // namespace Assets::GifAssets::GifReplay
