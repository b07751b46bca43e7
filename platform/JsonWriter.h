#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Writes compact JSON text straight into a string, for the services' calls
// on every analytics event, where building a tree first costs too much.
// Texts are escaped; bytes that are not UTF-8 become U+FFFD; numbers that
// are not finite become null.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);  // the next value is its member's
  JsonWriter& String(std::string_view text);
  JsonWriter& Int(int64_t value);
  JsonWriter& Double(double value);  // the shortest text that reads back, with ".0" on a whole number
  JsonWriter& Bool(bool value);
  JsonWriter& Raw(std::string_view json);  // a value already written as JSON

  const std::string& text() const { return out_; }
  std::string Take() { return std::move(out_); }

  static void AppendEscaped(std::string& out, std::string_view text);

 private:
  void BeforeValue();
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  std::string out_;
  uint64_t hasItem_ = 0;  // a bit per open object or array: it has an item already
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace platform
