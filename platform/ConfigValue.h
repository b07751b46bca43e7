#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// A remote-configuration value as the service hands it out: text underneath,
// read with the getter of the caller's type.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  ValueSource Source() const { return source_; }
  const std::string& StringValue() const { return text_; }
  // These raise std::invalid_argument on a missing or unreadable value.
  int64_t LongValue() const;
  double DoubleValue() const;
  bool BooleanValue() const;

 private:
  std::string text_;
  ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace platform
