#include "engine/media/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>

#include "engine/Task.h"

namespace engine {

namespace {
// One frame's pixels, top row first as GIF stores them.
struct FrameData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  int delayCs = 0;
  std::vector<uint8_t> indices;
};

std::vector<FrameData> CopyFrames(const std::vector<GifFrame>& frames) {
  std::vector<FrameData> out;
  for (auto& f : frames) {
    FrameData d;
    if (f.texture) {
      d.width = f.texture->width();
      d.height = f.texture->height();
      const auto& px = f.texture->pixels();
      size_t row = static_cast<size_t>(d.width) * 4;
      if (px.size() >= row * static_cast<size_t>(d.height)) {
        d.rgba.resize(row * static_cast<size_t>(d.height));
        for (int y = 0; y < d.height; ++y)
          std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(d.height - 1 - y)), row,
                      d.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
      }
    }
    d.delayCs = static_cast<int>(std::clamp(std::lround(f.delay * 100.0f), 0L, 65535L));
    out.push_back(std::move(d));
  }
  return out;
}

const char* Check(const std::vector<FrameData>& frames) {
  if (frames.empty()) return "no frames";
  for (auto& f : frames)
    if (f.width <= 0 || f.height <= 0 || f.rgba.empty() || f.width > 65535 || f.height > 65535)
      return "a frame has no pixels";
  return nullptr;
}

GifPalette PaletteFor(const std::vector<FrameData>& frames, GifPaletteMode mode) {
  if (mode == GifPaletteMode::Fixed) return GifPalette::Fixed();
  std::vector<const std::vector<uint8_t>*> all;
  for (auto& f : frames) all.push_back(&f.rgba);
  return GifPalette::MedianCut(all);
}

void MapFrame(const GifPalette& palette, FrameData& f) {
  f.indices.resize(static_cast<size_t>(f.width) * static_cast<size_t>(f.height));
  palette.Map(f.rgba.data(), f.width, f.height, f.indices.data());
}

int Write(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// The file from frames whose indices are mapped.
std::vector<uint8_t> WriteGif(std::vector<FrameData>& frames, const GifPalette& palette, int loopCount,
                              std::string& error) {
  std::vector<uint8_t> out;
  int code = 0;
  GifFileType* gif = EGifOpen(&out, Write, &code);
  if (!gif) {
    error = GifErrorString(code);
    return {};
  }
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colors(256, GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.colors().size() && i < colors.size(); ++i)
    colors[i] = {palette.colors()[i][0], palette.colors()[i][1], palette.colors()[i][2]};
  ColorMapObject* map = GifMakeMapObject(256, colors.data());
  int width = 0, height = 0;
  for (auto& f : frames) {
    width = std::max(width, f.width);
    height = std::max(height, f.height);
  }
  bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  if (ok) {
    GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    GifByteType loop[] = {1, static_cast<GifByteType>(loopCount & 0xFF), static_cast<GifByteType>((loopCount >> 8) & 0xFF)};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK && EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  for (size_t i = 0; ok && i < frames.size(); ++i) {
    FrameData& f = frames[i];
    GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, f.delayCs, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, f.width, f.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < f.height; ++y)
      ok = EGifPutLine(gif, f.indices.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width), f.width) == GIF_OK;
  }
  if (!ok) error = GifErrorString(gif->Error);
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
    ok = false;
    error = GifErrorString(code);
  }
  return ok ? out : std::vector<uint8_t>{};
}

// Shared by the worker jobs of one encoding: each frame is mapped by its own
// job, and the job that maps the last frame writes the file.
struct Job {
  std::shared_ptr<GifEncoding> encoding;
  std::vector<FrameData> frames;
  GifEncoder::Options options;
  GifPalette palette;
  std::atomic<int> remaining{0};
  std::mutex errorMutex;
  std::string error;  // of a frame job that failed

  void Fail(const char* what) {
    std::lock_guard lock(errorMutex);
    if (error.empty()) error = what;
  }
};
}  // namespace

float GifEncoding::progress() const {
  if (done_.load()) return 1;
  // Writing the file counts as one more step.
  return framesTotal_ > 0 ? static_cast<float>(framesDone_.load()) / static_cast<float>(framesTotal_ + 1) : 0;
}

bool GifEncoding::failed() const {
  std::lock_guard lock(mutex_);
  return done_.load() && !error_.empty();
}

std::string GifEncoding::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::vector<uint8_t> GifEncoding::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

void GifEncoding::Finish(std::vector<uint8_t> bytes, std::string error) {
  {
    std::lock_guard lock(mutex_);
    bytes_ = std::move(bytes);
    error_ = std::move(error);
  }
  done_.store(true);
}

std::vector<uint8_t> GifEncoder::Encode(const std::vector<GifFrame>& frames, const Options& options,
                                        std::string* error) {
  auto data = CopyFrames(frames);
  std::string why;
  std::vector<uint8_t> out;
  if (const char* bad = Check(data)) {
    why = bad;
  } else {
    GifPalette palette = PaletteFor(data, options.palette);
    for (auto& f : data) MapFrame(palette, f);
    out = WriteGif(data, palette, options.loopCount, why);
  }
  if (error) *error = why;
  return out;
}

std::shared_ptr<GifEncoding> GifEncoder::EncodeAsync(const std::vector<GifFrame>& frames, const Options& options) {
  auto encoding = std::make_shared<GifEncoding>();
  auto job = std::make_shared<Job>();
  job->encoding = encoding;
  job->frames = CopyFrames(frames);
  job->options = options;
  encoding->framesTotal_ = static_cast<int>(job->frames.size());
  if (const char* bad = Check(job->frames)) {
    encoding->Finish({}, bad);
    return encoding;
  }
  job->remaining = static_cast<int>(job->frames.size());
  // The palette first (it may look at every frame), then a job per frame.
  TaskPool::Run([job] {
    try {
      job->palette = PaletteFor(job->frames, job->options.palette);
    } catch (const std::exception& e) {
      job->encoding->Finish({}, e.what());
      return;
    }
    for (size_t i = 0; i < job->frames.size(); ++i)
      TaskPool::Run([job, i] {
        try {
          MapFrame(job->palette, job->frames[i]);
        } catch (const std::exception& e) {
          job->Fail(e.what());
        }
        job->encoding->framesDone_.fetch_add(1);
        if (job->remaining.fetch_sub(1) != 1) return;
        std::string error = job->error;  // every other frame job is over
        std::vector<uint8_t> bytes;
        try {
          if (error.empty()) bytes = WriteGif(job->frames, job->palette, job->options.loopCount, error);
        } catch (const std::exception& e) {
          error = e.what();
        }
        job->encoding->Finish(std::move(bytes), std::move(error));
      });
  });
  return encoding;
}

}  // namespace engine
