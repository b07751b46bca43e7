/*
 * Holds interleaved samples in one buffer whose size is fixed by Create; SetData writes into it
 * and never grows it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (lengthSamples < 0 || channels <= 0 || frequency <= 0) return nullptr;
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels_ = channels;
  c->frequency_ = frequency;
  c->data_.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
  return c;
}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
  if (offsetSamples < 0) return false;
  size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  // Data that doesn't fit is refused whole, not cut off: 100 stereo samples are 200 floats, so
  // offset 90 leaves room for 20.
  if (start + interleaved.size() > data_.size()) return false;
  std::copy(interleaved.begin(), interleaved.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

}  // namespace engine
