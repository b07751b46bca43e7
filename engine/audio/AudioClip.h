#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: interleaved float samples in -1..1.
class AudioClip {
 public:
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  std::string name;
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }  // per channel
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0; }
  const std::vector<float>& data() const { return data_; }
  // Interleaved samples from `offsetSamples` (per channel) on; false when out of range.
  bool SetData(const std::vector<float>& interleaved, int offsetSamples = 0);

 private:
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<float> data_;
};

}  // namespace engine
