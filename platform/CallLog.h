#pragma once
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonWriter.h"

namespace platform {

// What a stand-in service was asked, every call in order, each as one JSON
// object {"call": name, arguments...}: tests read the calls (the newest
// MaxKept), and a maintainer may have each copied as one line to a file, to
// see what the game sent. Any thread may record.
class CallLog {
 public:
  static constexpr size_t MaxKept = 4096;
  struct Call {
    std::string name;
    nlohmann::ordered_json args;  // an object
  };

  // A log whose file must survive the program going down writes each line
  // through at once; the others are written in blocks, at least once a
  // second.
  explicit CallLog(bool flushEachLine = false) : flushEachLine_(flushEachLine) {}
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;
  ~CallLog();

  // `args(writer)` writes the arguments as members of the call's object.
  template <class WriteArgs>
  void Record(std::string_view name, WriteArgs&& args) {
    JsonWriter w;
    w.BeginObject().Key("call").String(name);
    args(w);
    w.EndObject();
    Keep(w.Take());
  }
  void Record(std::string_view name);
  void Record(std::string_view name, const nlohmann::ordered_json& args);

  std::vector<Call> Calls() const;
  std::vector<Call> Calls(std::string_view name) const;  // of one kind
  size_t Count() const;
  void Clear();

  // Copies each later call to the file as one line; the file starts empty,
  // so it holds this run's calls. An empty path stops the copying. False
  // (with a warning) when the file cannot be opened.
  bool WriteTo(const std::string& path);
  std::string FilePath() const;
  void Flush();

 private:
  void Keep(std::string line);

  const bool flushEachLine_;
  mutable std::mutex lock_;
  std::deque<std::string> lines_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::chrono::steady_clock::time_point flushed_;
};

}  // namespace platform
