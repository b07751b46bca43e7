/*
 * Turns GIF bytes in memory into full-size textures, with giflib parsing the file and this code
 * composing the pictures. Each frame is drawn onto one canvas that lives through the whole loop,
 * the canvas is copied into a texture, and only then is the frame's disposal applied, ready for
 * the next frame. Frame order therefore matters, and no frame can be decoded without those before
 * it.
 */
#include "engine/media/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kMaxDecodedBytes = size_t{512} << 20;  // all frames together

struct Reader {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

// Feeds giflib from the Reader in UserData. `at` never passes the size, so the subtraction cannot
// wrap; at the end of the bytes it returns 0, which giflib takes as a failed read.
int Read(GifFileType* gif, GifByteType* out, int length) {
  auto* r = static_cast<Reader*>(gif->UserData);
  size_t n = std::min(static_cast<size_t>(length), r->bytes->size() - r->at);
  if (n == 0) return 0;
  std::memcpy(out, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// The count sits in the block after the application name, low byte first: bytes 1, 44, 1 give 44 +
// 256 = 300. Without such a pair of blocks the answer is -1.
int LoopCount(const SavedImage& image) {
  for (int j = 0; j + 1 < image.ExtensionBlockCount; ++j) {
    const ExtensionBlock& e = image.ExtensionBlocks[j];
    const ExtensionBlock& next = image.ExtensionBlocks[j + 1];
    if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 && std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0 &&
        next.ByteCount >= 3 && next.Bytes[0] == 1)
      return next.Bytes[1] | (next.Bytes[2] << 8);
  }
  return -1;
}

std::shared_ptr<GifImage> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return nullptr;
}
}  // namespace

std::shared_ptr<GifImage> GifDecoder::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  Reader reader{&bytes};
  int code = 0;
  GifFileType* gif = DGifOpen(&reader, Read, &code);
  if (!gif) return Fail(error, GifErrorString(code));
  // Closes the giflib handle on every return below, early failures included.
  struct Closer {
    GifFileType* g;
    ~Closer() { DGifCloseFile(g, nullptr); }
  } closer{gif};
  if (DGifSlurp(gif) != GIF_OK) return Fail(error, GifErrorString(gif->Error));
  int w = gif->SWidth, h = gif->SHeight;
  size_t frameBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (w <= 0 || h <= 0 || gif->ImageCount <= 0) return Fail(error, "no frames");
  // A 1000 x 1000 frame takes 4,000,000 bytes, so 134 such frames pass and 135 are refused.
  if (frameBytes * static_cast<size_t>(gif->ImageCount) > kMaxDecodedBytes) return Fail(error, "too large");

  auto image = std::make_shared<GifImage>();
  image->width = w;
  image->height = h;
  std::vector<uint8_t> canvas(frameBytes, 0);  // top row first
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& si = gif->SavedImages[i];
    if (image->loopCount < 0) image->loopCount = LoopCount(si);
    // These values stand when the frame has no graphics control block: no delay, no transparent
    // index, nothing to dispose.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    const ColorMapObject* map = si.ImageDesc.ColorMap ? si.ImageDesc.ColorMap : gif->SColorMap;
    if (!map) return Fail(error, "a frame has no colours");
    std::vector<uint8_t> before;
    // The copy must be taken before drawing, since it is what the canvas returns to afterwards.
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) before = canvas;
    const GifImageDesc& d = si.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        int cx = d.Left + x, cy = d.Top + y;
        int index = si.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + static_cast<size_t>(x)];
        // Skipped pixels keep what earlier frames left on the canvas.
        if (cx >= w || cy >= h || index == gcb.TransparentColor || index >= map->ColorCount) continue;
        uint8_t* px = &canvas[(static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)) * 4];
        const GifColorType& c = map->Colors[index];
        px[0] = c.Red;
        px[1] = c.Green;
        px[2] = c.Blue;
        px[3] = 255;
      }
    std::vector<uint8_t> bottomUp(frameBytes);
    size_t row = static_cast<size_t>(w) * 4;
    // Textures store the bottom row first, so canvas row 0 becomes the last row.
    for (int y = 0; y < h; ++y)
      std::memcpy(&bottomUp[row * static_cast<size_t>(h - 1 - y)], &canvas[row * static_cast<size_t>(y)], row);
    auto tex = std::make_shared<Texture2D>();
    tex->name = "frame " + std::to_string(i);
    tex->SetPixels(w, h, std::move(bottomUp));
    image->frames.push_back(std::move(tex));
    // GIF delays are in hundredths of a second, so 10 becomes 0.1. A 0 is kept as it is; the
    // player substitutes its own default.
    image->delays.push_back(static_cast<float>(gcb.DelayTime) / 100.0f);

    // Clears only the frame's own rectangle, cut to the screen, and to transparent rather than to
    // a background colour.
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
        for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x)
          std::memset(&canvas[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], 0, 4);
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = std::move(before);
    }
  }
  return image;
}

}  // namespace engine
