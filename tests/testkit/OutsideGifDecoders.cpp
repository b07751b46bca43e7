/*
 * Decodes a GIF by running ffmpeg or ImageMagick as child processes and reading what they print.
 * Each decoder first looks for its tools on PATH, then collects the size and delays as text and
 * the pixels as raw RGB, which is cut into frames by that size. A step that fails fills in the
 * reason and gives no picture, so callers can tell a missing tool from a bad file by the text.
 */
#include "testkit/OutsideGifDecoders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace testkit {

namespace {

// Runs the program with these arguments (no shell) and keeps its standard
// output; true when it exits 0.
bool Run(std::vector<std::string> args, std::string& out) {
  // The child writes into this pipe and the parent collects it; its error output is dropped.
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // These pointers lead into args, which is this function's own copy and outlives the spawn call.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or the read loop below would never see the end of the
  // output.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return false;
  }
  char buffer[65536];
  // Reads to the end before waiting: a child with more output than the pipe holds would block in
  // its write and never exit.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Collects integers separated by blanks, line ends or commas: "540,960" gives 540 and 960. A word
// is dropped from the first part that is not an integer.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    for (char& c : word)
      if (c == ',') c = ' ';
    std::istringstream parts(word);
    for (int v; parts >> v;) out.push_back(v);
  }
  return out;
}

// Cuts raw RGB output into frames of the given size.
bool CutFrames(OutsideGif& gif, const std::string& raw, std::string& why) {
  // Three bytes per pixel: a 4x2 picture has 24-byte frames, so 72 bytes of output make three.
  // Empty output passes and leaves no frames.
  const size_t frameBytes = static_cast<size_t>(gif.width) * static_cast<size_t>(gif.height) * 3;
  if (frameBytes == 0 || raw.size() % frameBytes != 0) {
    why = "the decoded pixels do not make whole frames";
    return false;
  }
  for (size_t at = 0; at < raw.size(); at += frameBytes)
    gif.frames.emplace_back(raw.begin() + static_cast<std::ptrdiff_t>(at),
                            raw.begin() + static_cast<std::ptrdiff_t>(at + frameBytes));
  return true;
}

}  // namespace

std::array<uint8_t, 3> OutsideGif::At(size_t frame, int x, int y) const {
  // Rows follow each other without padding: at width 4, the pixel x=1, y=2 starts at byte
  // (2*4+1)*3 = 27. The caller keeps frame, x and y in range.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {frames[frame][i], frames[frame][i + 1], frames[frame][i + 2]};
}

bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  // Empty PATH entries are passed over, and an unset PATH finds nothing.
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

std::optional<OutsideGif> DecodeWithFfmpeg(const std::filesystem::path& file, std::string& why) {
  if (!HasProgram("ffmpeg") || !HasProgram("ffprobe")) {
    why = "ffmpeg is not installed";
    return std::nullopt;
  }
  OutsideGif gif;
  std::string size, durations, raw;
  // Three runs: the size, one duration per packet, then the pixels. Passthrough keeps ffmpeg from
  // repeating or dropping frames to even out the timing, which would break the match between
  // frames and delays.
  if (!Run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height", "-of",
            "csv=p=0", file.string()},
           size) ||
      !Run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=duration", "-of", "csv=p=0",
            file.string()},
           durations) ||
      !Run({"ffmpeg", "-v", "error", "-i", file.string(), "-vsync", "passthrough", "-f", "rawvideo", "-pix_fmt",
            "rgb24", "-"},
           raw)) {
    why = "ffmpeg could not decode " + file.string();
    return std::nullopt;
  }
  std::vector<int> wh = Numbers(size);
  if (wh.size() != 2) {
    why = "ffprobe gave no size: " + size;
    return std::nullopt;
  }
  gif.width = wh[0];
  gif.height = wh[1];
  gif.delaysCs = Numbers(durations);  // the GIF time base is a hundredth of a second
  if (!CutFrames(gif, raw, why)) return std::nullopt;
  return gif;
}

std::optional<OutsideGif> DecodeWithImageMagick(const std::filesystem::path& file, std::string& why) {
  if (!HasProgram("convert") || !HasProgram("identify")) {
    why = "ImageMagick is not installed";
    return std::nullopt;
  }
  OutsideGif gif;
  std::string info, raw;
  if (!Run({"identify", "-format", "%w %h %T\n", file.string()}, info) ||
      !Run({"convert", file.string(), "-coalesce", "-depth", "8", "rgb:-"}, raw)) {
    why = "ImageMagick could not decode " + file.string();
    return std::nullopt;
  }
  std::vector<int> numbers = Numbers(info);
  // identify prints width, height and delay for each frame, so the count must be a multiple of
  // three.
  if (numbers.empty() || numbers.size() % 3 != 0) {
    why = "identify gave: " + info;
    return std::nullopt;
  }
  // One size serves all frames, because -coalesce writes each of them as a whole picture.
  gif.width = numbers[0];
  gif.height = numbers[1];
  // From "10 20 5 10 20 7" this takes the entries at 2 and 5, the delays 5 and 7.
  for (size_t i = 2; i < numbers.size(); i += 3) gif.delaysCs.push_back(numbers[i]);
  if (!CutFrames(gif, raw, why)) return std::nullopt;
  return gif;
}

}  // namespace testkit
