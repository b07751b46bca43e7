// Ten seconds of replay (70 frames of 150 x 150) filmed by the game scene's
// replay camera during autoplayed kicks, rendered offscreen, encoded to GIF:
// ours with the palette fitted to the replay (as the game encodes it, on the
// workers), ours on one thread and with the fixed palette, and ffmpeg on the
// same frames, its default and its two-pass palettegen/paletteuse, in the same
// run. Goal: faster than ffmpeg's default, under 30 ms, at 40 dB PSNR or more.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BenchFigures.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Task.h"
#include "engine/media/GifDecoder.h"
#include "engine/media/GifEncoder.h"
#include "frontend/FrontEnd.h"
#include "game/ui/UIController.h"

// The POSIX headers leave this declaration to the program. Run passes it to posix_spawnp so that
// ffmpeg gets the bench's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Filming stops at this count, and main refuses to time anything shorter. At the 1/7 s each frame
// is given, 70 frames make the ten seconds.
constexpr size_t kFrames = 70;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy because it sorts. The list must not be empty; the callers pass 21 or 5 times, so
// the middle element (index 10 or 2) is the exact median.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The replay camera's frames of the first takes of an autoplayed run.
std::vector<engine::GifFrame> FilmReplays(const fs::path& dataDir) {
  frontend::FrontEnd frontEnd(frontend::FrontEndOptions{.window = false});
  // Without the offscreen renderer there are no pixels to film. The empty result makes main report
  // a skip and exit with 0 rather than count it as a failure.
  if (frontEnd.mode() != frontend::FrontEndMode::Offscreen) {
    std::printf("skipped: no offscreen renderer (%s)\n", frontEnd.whyNotWindow().c_str());
    return {};
  }
  app::Options options;
  options.dataDir = dataDir.string();
  options.seed = 7;
  auto clock = app::FixedFrameClock(engine::SystemClock());
  app::Session session(options, clock, true);
  std::vector<engine::GifFrame> frames;
  // The recorder's whole list is scanned after every frame, so a texture turns up many times.
  // Remembering its address lets it into the film once, in the order it was first seen.
  std::set<const engine::Texture2D*> seen;
  const float dt = 1.0f / 60.0f;
  // The autoplay's lines of every kick are not the bench's figures.
  std::fflush(stdout);
  // A second descriptor to the real stdout, needed to undo the redirection below. The flush before
  // it keeps text already buffered from ending up in /dev/null.
  const int kept = dup(STDOUT_FILENO);
  const int quiet = open("/dev/null", O_WRONLY);
  if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
  app::Autoplay::Begin(12);
  // The run may ask to quit before 70 frames are filmed. The short list is returned as it is, and
  // main decides what it means.
  while (!engine::Application::Facts().quitRequested && frames.size() < kFrames) {
    clock->Advance(dt);
    session.engine().Frame(dt);
    UIController* ui = UIController::Instance.get();
    // Frames that pass before the UI and its recorder exist still advance the game but give
    // nothing to collect.
    if (!ui || !ui->replayRecorder) continue;
    for (auto& texture : ui->replayRecorder->_textures)
      if (frames.size() < kFrames && seen.insert(texture.get()).second) frames.push_back({texture, 1.0f / 7});
  }
  // Flushed while stdout still points at /dev/null; otherwise the autoplay's buffered lines would
  // appear once the real stdout is back.
  std::fflush(stdout);
  if (kept >= 0) dup2(kept, STDOUT_FILENO);
  for (int fd : {kept, quiet})
    if (fd >= 0) close(fd);
  return frames;
}

// Compares the decoded GIF with its source byte by byte over red, green and blue, leaving out
// alpha. A GIF that doesn't decode, or has another number of frames, scores 0 and so misses the
// goal.
double Psnr(const std::vector<engine::GifFrame>& source, const std::vector<uint8_t>& gif) {
  auto image = engine::GifDecoder::Decode(gif);
  if (!image || image->frames.size() != source.size()) return 0;
  double squared = 0;
  size_t samples = 0;
  for (size_t f = 0; f < source.size(); ++f) {
    const auto& a = source[f].texture->pixels();
    const auto& b = image->frames[f]->pixels();
    for (size_t i = 0; i < a.size() && i < b.size(); i += 4)
      for (size_t c = 0; c < 3; ++c) {
        const double d = static_cast<double>(a[i + c]) - static_cast<double>(b[i + c]);
        squared += d * d;
        ++samples;
      }
  }
  const double mse = squared / static_cast<double>(std::max<size_t>(samples, 1));
  // The peak is 255, so a mean squared error of about 6.5 gives 10 * log10(65025 / 6.5), or 40 dB,
  // the goal. Identical pixels would divide by zero and get 99 instead.
  return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

// A default value with zero bytes also stands for a failed encoder; main tests for that before it
// divides by the size.
struct Figure {
  double ms = 0;
  size_t bytes = 0;
  double psnr = 0;
};

// Encodes the same frames 21 times and keeps the median time, which a few disturbed runs hardly
// move. Size and PSNR come from the last GIF, outside the timed part.
Figure Ours(const std::vector<engine::GifFrame>& frames, engine::GifPaletteMode mode, bool workers) {
  std::vector<double> times;
  std::vector<uint8_t> gif;
  for (int run = 0; run < 21; ++run) {
    auto started = Clock::now();
    if (workers) {
      auto encoding = engine::GifEncoder::EncodeAsync(frames, {mode, 0});
      while (!encoding->isDone()) std::this_thread::yield();  // the game polls once a frame instead
      // Fetched before the clock is read, so handing over the bytes counts as part of the encoding
      // time.
      gif = encoding->bytes();
    } else {
      gif = engine::GifEncoder::Encode(frames, {mode, 0});
    }
    times.push_back(Ms(Clock::now() - started));
  }
  return {Median(times), gif.size(), Psnr(frames, gif)};
}

// Starts a program and waits for it to end, so a caller's timing covers the child's whole life.
// True only for a normal exit with status 0; a failed start or a death by signal gives false.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, which is this function's own copy and isn't
  // changed again before the spawn. The list has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  // Walks the colon-separated entries and skips empty ones. With "/usr/bin:/bin" the first entry
  // ends at 8 and the next starts at 9; an unset PATH finds nothing.
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    if (end > at && access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// A file that can't be opened gives an empty vector, which Ffmpeg passes on as zero bytes, the
// mark of a failure.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// ffmpeg on the same frames as raw RGBA, top row first; its time includes
// its own start, which `startup` measures on a single frame.
Figure Ffmpeg(const std::vector<engine::GifFrame>& frames, const fs::path& dir, const std::string& filter,
              double& startup) {
  const fs::path raw = dir / "frames.rgba", one = dir / "one.rgba", out = dir / "ffmpeg.gif";
  {
    // Both streams close at the end of this block, which writes out what they still buffer before
    // ffmpeg opens the files.
    std::ofstream all(raw, std::ios::binary), first(one, std::ios::binary);
    for (size_t f = 0; f < frames.size(); ++f) {
      const auto& px = frames[f].texture->pixels();
      const size_t row = 150 * 4;
      // The rows go out from last to first to put the top one first. A row is 600 bytes, so each
      // frame starts with the bytes from 89400 on.
      for (int y = 149; y >= 0; --y) {
        const char* p = reinterpret_cast<const char*>(px.data()) + static_cast<size_t>(y) * row;
        all.write(p, static_cast<std::streamsize>(row));
        if (f == 0) first.write(p, static_cast<std::streamsize>(row));
      }
    }
  }
  auto command = [&](const fs::path& input, const fs::path& output) {
    // Raw video has no header, so pixel format, size and rate must be stated ahead of the input
    // they describe. -y lets each run overwrite the GIF of the one before.
    std::vector<std::string> args{"ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
                                  "-s", "150x150", "-r", "7", "-i", input.string()};
    if (!filter.empty()) args.insert(args.end(), {"-filter_complex", filter});
    args.push_back(output.string());
    return args;
  };
  std::vector<double> times, starts;
  for (int run = 0; run < 5; ++run) {
    auto started = Clock::now();
    // The single frame goes through the same filter, so the start-up figure also holds the small
    // cost of encoding it. A failure in either command gives up the whole measurement.
    if (!Run(command(one, dir / "one.gif"))) return {};
    starts.push_back(Ms(Clock::now() - started));
    started = Clock::now();
    if (!Run(command(raw, out))) return {};
    times.push_back(Ms(Clock::now() - started));
  }
  startup = Median(starts);
  auto gif = ReadFile(out);
  return {Median(times), gif.size(), Psnr(frames, gif)};
}

void Print(const char* name, const Figure& f) {
  std::printf("  %-34s %8.2f ms  %7.1f KB  PSNR %5.1f dB\n", name, f.ms, static_cast<double>(f.bytes) / 1024, f.psnr);
}

}  // namespace

int main() {
  // The process id keeps benches that run at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("doredazi-bench-replay-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<engine::GifFrame> frames = FilmReplays(dir / "data");
  std::string load = "?";
  // Where /proc/loadavg can't be opened, the "?" stays and is printed.
  std::getline(std::ifstream("/proc/loadavg"), load);
  std::printf("\nreplay GIF: %zu frames of 150 x 150 from the game scene's replay camera, %u hardware threads, load %s\n",
              frames.size(), std::thread::hardware_concurrency(), load.substr(0, load.find(' ')).c_str());
  if (frames.size() < kFrames) {
    std::printf("skipped: the autoplayed kicks filmed fewer than %zu frames\n", kFrames);
    fs::remove_all(dir);
    // No frames at all counts as a skip, while a film that began but fell short is a failure.
    return frames.empty() ? 0 : 1;
  }
  const Figure ours = Ours(frames, engine::GifPaletteMode::MedianCut, true);
  Print("ours, fitted palette, workers", ours);
  Print("ours, fitted palette, one thread", Ours(frames, engine::GifPaletteMode::MedianCut, false));
  Print("ours, fixed palette, workers", Ours(frames, engine::GifPaletteMode::Fixed, true));
  std::printf("  goal: under 30 ms at 40 dB or more: %s\n", ours.ms < 30 && ours.psnr >= 40 ? "met" : "NOT MET");
  char quality[96];
  std::snprintf(quality, sizeof quality, "PSNR %.1f dB (goal >= 40 dB: %s), %.0f KB", ours.psnr,
                ours.psnr >= 40 ? "met" : "NOT met", static_cast<double>(ours.bytes) / 1024);
  std::string peers;
  if (!OnPath("ffmpeg")) {
    std::printf("  ffmpeg: not installed, peer skipped\n");
    peers = "; ffmpeg not installed, no ratio";
  } else {
    struct Peer {
      const char* name;
      std::string filter;
    };
    // An empty filter leaves the palette to ffmpeg's default. The other splits the video in two:
    // one copy yields the palette, the other is drawn with it.
    for (const Peer& peer : {Peer{"ffmpeg default", ""},
                             Peer{"ffmpeg palettegen/paletteuse", "[0:v]split[a][b];[a]palettegen[p];[b][p]paletteuse"}}) {
      double startup = 0;
      Figure f = Ffmpeg(frames, dir, peer.filter, startup);
      if (f.bytes == 0) {
        std::printf("  %s: failed\n", peer.name);
        continue;
      }
      Print(peer.name, f);
      // With 60 ms for ffmpeg, 20 ms of it start-up, and 20 ms for ours, this prints 3.0x and
      // 2.0x.
      std::printf("    (its own start on one frame: %.2f ms)  ours is %.1fx faster (%.1fx without its start), "
                  "%.2fx its size, %+.1f dB\n",
                  startup, f.ms / ours.ms, (f.ms - startup) / ours.ms, static_cast<double>(ours.bytes) / f.bytes,
                  ours.psnr - f.psnr);
      char ratio[160];
      std::snprintf(ratio, sizeof ratio, "; %s %.0f ms at %.1f dB: ours %.1fx faster (%.1fx without its start)",
                    peer.name, f.ms, f.psnr, f.ms / ours.ms, (f.ms - startup) / ours.ms);
      peers += ratio;
    }
  }
  bench::Figure("replay GIF, ten seconds (70 frames of 150 x 150), palette fitted to the replay, on the workers",
                ours.ms, "ms", "< 30 ms at >= 40 dB, faster than ffmpeg's default", ours.ms < 30 && ours.psnr >= 40,
                quality + peers);
  for (const std::string& line : bench::Figures()) std::printf("%s\n", line.c_str());
  engine::TaskPool::Drain();
  fs::remove_all(dir);
  return 0;
}
