/*
 * Collects camera frames in one coroutine and turns them into GIF bytes in another, which polls a
 * background encoder, moves the progress bar and then decodes the result for playback. Sharing
 * hangs on the encoding flag, the bytes and a pending-share flag: a request that comes too early
 * is only noted, and the encoding carries it out at its end. Starting an encoding also ends the
 * take being filmed, with the frames it has so far.
 */
#include "game/replay/Recorder.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/media/GifDecoder.h"
#include "engine/media/GifEncoder.h"
#include "engine/render/RenderTexture.h"
#include "game/MatchServices.h"
#include "game/analytics/PlayerStat.h"
#include "game/ui/UIController.h"
#include "platform/NativeShare.h"

namespace Assets::GifAssets::GifReplay {

namespace {
constexpr engine::Color kDoneColour{0, 1, 0, 1};

// Fetched anew at each use, as the goal screen may not exist; callers must be ready for null.
engine::Image* ProgressImage() {
  UIController* ui = UIController::Instance.get();
  return ui ? ui->progress.get() : nullptr;
}
}  // namespace

void Recorder::StartRecording() {
  if (Canvas) {
    Canvas->setRenderMode(CaptureUI ? engine::RenderMode::ScreenSpaceCamera : engine::RenderMode::ScreenSpaceOverlay);
    Canvas->setWorldCamera(CaptureUI ? Camera.get() : nullptr);
  }
  isRecording = true;
  // Two recording coroutines would add their frames to the same list.
  StopCoroutine(recording_);
  recording_ = StartCoroutine(Record());
}

// Only the take ends: an encoding of the previous one goes on.
void Recorder::StopRecording() {
  StopCoroutine(recording_);
  isRecording = false;
}

std::shared_ptr<engine::Texture2D> Recorder::GetLastFrameOfGoal() const {
  return _textures.empty() ? nullptr : _textures.back();
}

void Recorder::EncodeToGif(std::function<void()> onDone) {
  // This also abandons an encoding still being waited for, whose onDone then never runs. A pending
  // share survives and goes out with the new GIF.
  StopAllCoroutines();
  isRecording = false;
  StartCoroutine(Encode(std::move(onDone)));
}

engine::Coroutine Recorder::Record() {
  if (AnimatedImage) AnimatedImage->Stop();
  _textures.clear();
  _duration = 0;
  // A rate of zero or less falls back to 7; Encode uses the same fallback, so playback keeps the
  // filmed speed.
  const float interval = 1.0f / static_cast<float>(FramesPerSecond > 0 ? FramesPerSecond : 7);
  for (;;) {
    // Ends the take by itself but keeps its frames: 10 s at 7 frames per second makes about 70 of
    // them.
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
  auto target = std::make_shared<engine::RenderTexture>(Width, Height, 16);
  if (!Camera) return target->ReadPixels();
  // The camera's own target is put back after the render, so that it goes on drawing where it did
  // before.
  auto previous = Camera->targetTexture();
  Camera->setTargetTexture(target);
  Camera->Render();
  Camera->setTargetTexture(previous);
  return target->ReleaseIntoTexture();
}

engine::Coroutine Recorder::Encode(std::function<void()> onDone) {
  isEncoding = true;
  Binary.clear();  // a GIF of an earlier take is never shared for this one
  const float delay = 1.0f / static_cast<float>(FramesPerSecond > 0 ? FramesPerSecond : 7);
  std::vector<engine::GifFrame> frames;
  frames.reserve(_textures.size());
  for (auto& t : _textures) frames.push_back({t, delay});
  // An empty take still gives a GIF, of one frame filmed now.
  if (frames.empty()) frames.push_back({Capture(), delay});
  engine::GifEncoder::Options options;
  options.palette = MasterPalette == 0 ? engine::GifPaletteMode::Fixed : engine::GifPaletteMode::MedianCut;
  // The pixels are copied here, on the main thread; the rest runs on the workers.
  auto encoding = engine::GifEncoder::EncodeAsync(frames, options);
  SetProgress(0);
  while (!encoding->isDone()) {
    co_await engine::NextFrame();
    SetProgress(encoding->progress());
  }
  // A failure drops the waiting share too and skips onDone. The bytes stay empty, so a later Share
  // starts a new encoding.
  if (encoding->failed()) {
    isEncoding = false;
    shareWhenEncoded_ = false;
    engine::Debug::LogError("Replay encoding failed: " + encoding->error());
    co_return;
  }
  Binary = encoding->bytes();
  SetProgress(1, kDoneColour);
  if (engine::Image* bar = ProgressImage()) bar->gameObject()->SetActive(false);
  if (AnimatedImage) {
    // Decoded on a worker too, so that the frame showing the replay does not wait.
    auto decoding = engine::TaskPool::Run(
        [bytes = Binary] { return std::shared_ptr<const engine::GifImage>(engine::GifDecoder::Decode(bytes)); });
    co_await engine::WaitFor(decoding);
    // The player is tested again because it may have been destroyed during the wait.
    if (AnimatedImage && decoding->IsCompletedSuccessfully()) AnimatedImage->Play(decoding->Result());
  }
  isEncoding = false;  // only now is the replay ready: a share waits until here
  if (onDone) onDone();
  // Read after onDone: if that callback shares the replay itself, the flag is already cleared and
  // the GIF does not go out twice.
  if (shareWhenEncoded_) ShareEncoded();
}

void Recorder::SetProgress(float value, std::optional<engine::Color> colour) {
  engine::Image* bar = ProgressImage();
  if (!bar) return;
  bar->setFillAmount(value);
  if (colour) bar->setColor(*colour);
}

std::string Recorder::ReplayPath() {
  return (std::filesystem::path(engine::Application::temporaryCachePath()) / "Replay.gif").string();
}

void Recorder::Share() {
  if (isEncoding || Binary.empty()) {
    shareWhenEncoded_ = true;
    // With an encoding under way the flag is enough; starting another would throw away its
    // progress.
    if (!isEncoding) EncodeToGif({});
    return;
  }
  ShareEncoded();
}

void Recorder::ShareEncoded() {
  // Cleared before the write, so a failed share is not repeated by the next encoding.
  shareWhenEncoded_ = false;
  const std::string file = ReplayPath();
  std::string why;
  if (!engine::WritePrivateFileAtomically(file, std::string(Binary.begin(), Binary.end()), &why)) {
    engine::Debug::LogError("Replay not shared: " + why);
    return;
  }
  platform::NativeShare::Share(
      {"Replay", "Sharing", "Check out my sick goal! " + MatchServices::Get().storeLink, file, "image/gif"});
  Assets::Scripts::PlayerStat stat;
  stat.type = "share_button_pressed";
  stat.SendEvent("Search");
}

}  // namespace Assets::GifAssets::GifReplay
