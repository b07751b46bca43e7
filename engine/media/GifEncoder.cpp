/*
 * Encodes textures as an animated GIF, either in one call or spread over worker threads. Both ways
 * take the same steps: copy the pixels, check them, choose one palette for all frames, compress
 * each frame, then write the file in order through giflib. The threaded way keeps its working data
 * in a GifEncodingJob, which the queued tasks keep alive, and hands the result to the GifEncoding
 * that the caller polls.
 */
#include "engine/media/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>

#include "engine/Task.h"
#include "engine/media/GifLzw.h"

namespace engine {

namespace {
// One frame's pixels, top row first as GIF stores them, and then its image data.
struct FrameData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  int delayCs = 0;
  std::vector<uint8_t> imageData;  // LZW sub-blocks
};

constexpr int kPaletteBits = 8;  // the global colour table always has 256 entries

// A frame without a texture, or with fewer pixels than its size needs, keeps an empty rgba, which
// Check then rejects.
std::vector<FrameData> CopyFrames(const std::vector<GifFrame>& frames) {
  std::vector<FrameData> out;
  out.reserve(frames.size());
  for (auto& f : frames) {
    FrameData d;
    if (f.texture) {
      d.width = f.texture->width();
      d.height = f.texture->height();
      const auto& px = f.texture->pixels();
      size_t row = static_cast<size_t>(d.width) * 4;
      if (px.size() >= row * static_cast<size_t>(d.height)) {
        // Textures keep their rows bottom up.
        d.rgba.resize(row * static_cast<size_t>(d.height));
        for (int y = 0; y < d.height; ++y)
          std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(d.height - 1 - y)), row,
                      d.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
      }
    }
    // Rounds to hundredths and fits the 16-bit field of the format: 0.25 becomes 25, 0.004 becomes
    // 0, and a negative delay becomes 0.
    d.delayCs = static_cast<int>(std::clamp(std::lround(f.delay * 100.0f), 0L, 65535L));
    out.push_back(std::move(d));
  }
  return out;
}

// Returns null when the frames can be encoded, otherwise a literal reason. One bad frame refuses
// the whole set; 65535 is the largest size a GIF's 16-bit fields can hold.
const char* Check(const std::vector<FrameData>& frames) {
  if (frames.empty()) return "no frames";
  for (auto& f : frames)
    if (f.width <= 0 || f.height <= 0 || f.rgba.empty() || f.width > 65535 || f.height > 65535)
      return "a frame has no pixels";
  return nullptr;
}

size_t PixelCount(const FrameData& f) { return static_cast<size_t>(f.width) * static_cast<size_t>(f.height); }

ColorHistogram HistogramOf(const FrameData& f) {
  ColorHistogram h;
  h.Add(f.rgba.data(), PixelCount(f));
  return h;
}

GifPalette PaletteFrom(const std::vector<ColorHistogram>& histograms) {
  ColorHistogram all;
  for (auto& h : histograms) all.Merge(h);
  return GifPalette::MedianCut(all);
}

// Maps and compresses one frame; its pixels are not needed afterwards.
void CompressFrame(const GifPalette& palette, FrameData& f) {
  std::vector<uint8_t> indices(PixelCount(f));
  palette.Map(f.rgba.data(), f.width, f.height, indices.data());
  f.imageData = LzwCompress(indices.data(), indices.size(), kPaletteBits);
  f.rgba = {};
}

// Output callback for giflib: appends to the vector in UserData and reports the full length as
// written.
int Write(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// The file from compressed frames.
std::vector<uint8_t> WriteGif(const std::vector<FrameData>& frames, const GifPalette& palette, int loopCount,
                              std::string& error) {
  std::vector<uint8_t> out;
  int code = 0;
  GifFileType* gif = EGifOpen(&out, Write, &code);
  if (!gif) {
    error = GifErrorString(code);
    return {};
  }
  // The loop and delay extensions need the GIF89a version.
  EGifSetGifVersion(gif, true);
  // Entries past the palette stay black, because the colour table is written at its full 256
  // entries even when fewer colours are in use.
  std::vector<GifColorType> colors(size_t{1} << kPaletteBits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.colors().size() && i < colors.size(); ++i)
    colors[i] = {palette.colors()[i][0], palette.colors()[i][1], palette.colors()[i][2]};
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
  int width = 0, height = 0;
  for (auto& f : frames) {
    width = std::max(width, f.width);
    height = std::max(height, f.height);
  }
  // From here `ok` turns false at the first failure and the later writes are skipped, so
  // gif->Error still describes that failure when it is read.
  bool ok = map && EGifPutScreenDesc(gif, width, height, kPaletteBits, 0, map) == GIF_OK;
  if (ok) {
    GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The loop count goes low byte first: 300 is written as 44, 1.
    GifByteType loop[] = {1, static_cast<GifByteType>(loopCount & 0xFF), static_cast<GifByteType>((loopCount >> 8) & 0xFF)};
    ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK && EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  // The inner loop steps from length byte to length byte: a full block starts with 255, so `at`
  // moves on by 256. The graphics control extension comes first because it applies to the image
  // that follows it.
  for (size_t i = 0; ok && i < frames.size(); ++i) {
    const FrameData& f = frames[i];
    // Frames stay on screen when the next is drawn, so a smaller frame leaves the earlier picture
    // visible around it.
    GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, f.delayCs, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, f.width, f.height, false, nullptr) == GIF_OK;
    // The image descriptor wrote the code size; the blocks were compressed apart.
    for (size_t at = 0; ok && at < f.imageData.size(); at += size_t{f.imageData[at]} + 1)
      ok = (at == 0 ? EGifPutCode(gif, kPaletteBits, &f.imageData[at]) : EGifPutCodeNext(gif, &f.imageData[at])) ==
           GIF_OK;
    // A null block writes the empty one that ends the image data, which LzwCompress leaves out.
    ok = ok && EGifPutCodeNext(gif, nullptr) == GIF_OK;
  }
  // Read before closing, because EGifCloseFile frees gif.
  if (!ok) error = GifErrorString(gif->Error);
  GifFreeMapObject(map);
  // Closing writes the end of the file, so its failure also voids the result, but it does not
  // replace an earlier error.
  if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
    ok = false;
    error = GifErrorString(code);
  }
  return ok ? out : std::vector<uint8_t>{};
}

}  // namespace

// Shared by the worker jobs of one encoding. Every frame is counted by its own
// job, then (for a fitted palette) the job that finishes last fits the
// palette; every frame is mapped and compressed by its own job, and the job
// that finishes last writes the file.
struct GifEncodingJob {
  std::shared_ptr<GifEncoding> encoding;
  std::vector<FrameData> frames;
  GifEncoder::Options options;
  // One slot per frame, sized before the jobs start, so each job writes its own slot without a
  // lock.
  std::vector<ColorHistogram> histograms;
  GifPalette palette;
  // Jobs left in the current pass; set again for the compression pass.
  std::atomic<int> remaining{0};
  std::mutex errorMutex;
  std::string error;  // of a job that failed

  using Ptr = std::shared_ptr<GifEncodingJob>;

  // Keeps the first failure only, since several jobs may fail at once.
  void Fail(const char* what) {
    std::lock_guard lock(errorMutex);
    if (error.empty()) error = what;
  }
  std::string Error() {
    std::lock_guard lock(errorMutex);
    return error;
  }

  // Runs `work(i)` for every frame on the workers, then `last` on the worker
  // that finished the last frame.
  static void ForEachFrame(const Ptr& job, void (*work)(GifEncodingJob&, size_t), void (*last)(const Ptr&)) {
    // Set before anything is queued, or an early job could count down from a wrong value.
    job->remaining = static_cast<int>(job->frames.size());
    for (size_t i = 0; i < job->frames.size(); ++i)
      TaskPool::Run([job, i, work, last] {
        // A standard exception is recorded here so that the countdown below still happens; without
        // it `last` would never run and the encoding would never be done.
        try {
          work(*job, i);
        } catch (const std::exception& e) {
          job->Fail(e.what());
        }
        // fetch_sub returns the value before the subtraction. With three frames the jobs see 3, 2
        // and 1 in the order they finish, and only the one that sees 1 goes on.
        if (job->remaining.fetch_sub(1) == 1) last(job);
      });
  }

  static void Start(const Ptr& job) {
    // The fixed palette does not depend on the pixels, so the counting pass is left out.
    if (job->options.palette != GifPaletteMode::MedianCut) {
      job->palette = GifPalette::Fixed();
      return Compress(job);
    }
    job->histograms.resize(job->frames.size());
    ForEachFrame(
        job, [](GifEncodingJob& j, size_t i) { j.histograms[i] = HistogramOf(j.frames[i]); },
        [](const Ptr& j) {
          // Finish is also the way out on failure: it skips writing and passes the error on, so
          // that the poller sees an end.
          if (!j->Error().empty()) return Finish(j);
          try {
            j->palette = PaletteFrom(j->histograms);
            j->histograms = {};
          } catch (const std::exception& e) {
            j->Fail(e.what());
            return Finish(j);
          }
          Compress(j);
        });
  }

  static void Compress(const Ptr& job) {
    ForEachFrame(
        job,
        [](GifEncodingJob& j, size_t i) {
          CompressFrame(j.palette, j.frames[i]);
          j.encoding->framesDone_.fetch_add(1);
        },
        Finish);
  }

  static void Finish(const Ptr& job) {
    std::string why = job->Error();
    std::vector<uint8_t> bytes;
    try {
      if (why.empty()) bytes = WriteGif(job->frames, job->palette, job->options.loopCount, why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    job->encoding->Finish(std::move(bytes), std::move(why));
  }
};

// With three frames, progress rests at 3/4 while the file is written and reaches 1 only when the
// result is stored.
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

// The result is stored before done_ is set, so a poller that sees isDone() also finds the bytes or
// the error.
void GifEncoding::Finish(std::vector<uint8_t> bytes, std::string error) {
  {
    std::lock_guard lock(mutex_);
    bytes_ = std::move(bytes);
    error_ = std::move(error);
  }
  done_.store(true);
}

// Runs every step on the calling thread. `why` stays empty on success, so a given `error` is
// cleared then.
std::vector<uint8_t> GifEncoder::Encode(const std::vector<GifFrame>& frames, const Options& options,
                                        std::string* error) {
  auto data = CopyFrames(frames);
  std::string why;
  std::vector<uint8_t> out;
  if (const char* bad = Check(data)) {
    why = bad;
  } else {
    GifPalette palette = GifPalette::Fixed();
    if (options.palette == GifPaletteMode::MedianCut) {
      std::vector<ColorHistogram> histograms;
      for (auto& f : data) histograms.push_back(HistogramOf(f));
      palette = PaletteFrom(histograms);
    }
    for (auto& f : data) CompressFrame(palette, f);
    out = WriteGif(data, palette, options.loopCount, why);
  }
  if (error) *error = why;
  return out;
}

std::shared_ptr<GifEncoding> GifEncoder::EncodeAsync(const std::vector<GifFrame>& frames, const Options& options) {
  auto encoding = std::make_shared<GifEncoding>();
  auto job = std::make_shared<GifEncodingJob>();
  job->encoding = encoding;
  job->frames = CopyFrames(frames);
  job->options = options;
  // A plain int read by progress(), so it is set before the caller gets the handle and not changed
  // later.
  encoding->framesTotal_ = static_cast<int>(job->frames.size());
  // Bad input gives a handle that is already done and failed, with no job started.
  if (const char* bad = Check(job->frames)) {
    encoding->Finish({}, bad);
    return encoding;
  }
  GifEncodingJob::Start(job);
  return encoding;
}

}  // namespace engine
