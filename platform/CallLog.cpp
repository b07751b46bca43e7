/*
 * Keeps calls as finished JSON lines and parses them only when they are read. The Record overloads
 * build a line without the lock and pass it to Keep, which copies it to the file, if one is open,
 * and then to memory. One mutex guards the lines, the file and its path.
 */
#include "platform/CallLog.h"

#include <filesystem>

#include "engine/Log.h"
#include "platform/json/JsonMapper.h"

namespace platform {
namespace {

// Takes "call" out as the name and leaves the rest as arguments, so no argument may itself be
// named "call".
CallLog::Call Parse(const std::string& line) {
  auto args = nlohmann::ordered_json::parse(line);
  CallLog::Call call{args.at("call").get<std::string>(), {}};
  args.erase("call");
  call.args = std::move(args);
  return call;
}

}  // namespace

CallLog::~CallLog() {
  if (file_) std::fclose(file_);
}

void CallLog::Record(std::string_view name) {
  Record(name, [](JsonWriter&) {});
}

void CallLog::Record(std::string_view name, const nlohmann::ordered_json& args) {
  Record(name, [&](JsonWriter& w) {
    // Written as members beside "call", not as a nested object, which is the shape Parse expects.
    for (auto& [key, value] : args.items())
      w.Key(key).Raw(jsonmap::Dump(value));
  });
}

void CallLog::Keep(std::string line) {
  std::string failed;  // logged once the lock is released: the log may come back here
  {
    std::lock_guard guard(lock_);
    if (file_) {
      bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF;
      auto now = std::chrono::steady_clock::now();
      // The age is checked only when a line arrives; after the last call, Flush or closing the
      // file writes out the rest.
      bool flush = flushEachLine_ || now - flushed_ > std::chrono::seconds(1);
      if (flush) flushed_ = now;
      // A failed write ends the copying for good, until WriteTo opens a file again; lines are
      // still kept in memory.
      if (!written || (flush && std::fflush(file_) != 0)) {
        std::fclose(file_);
        file_ = nullptr;
        failed = path_;
      }
    }
    lines_.push_back(std::move(line));
    if (lines_.size() > MaxKept) lines_.pop_front();
  }
  if (!failed.empty()) engine::Debug::LogWarning("Could not write to " + failed + "; stopped copying calls there");
}

std::vector<CallLog::Call> CallLog::Calls() const {
  std::lock_guard guard(lock_);
  std::vector<Call> out;
  for (const std::string& line : lines_) out.push_back(Parse(line));
  return out;
}

std::vector<CallLog::Call> CallLog::Calls(std::string_view name) const {
  std::vector<Call> out;
  // Calls() takes the lock itself; holding it here as well would deadlock, as the mutex is not
  // recursive.
  for (Call& call : Calls())
    if (call.name == name) out.push_back(std::move(call));
  return out;
}

size_t CallLog::Count() const {
  std::lock_guard guard(lock_);
  return lines_.size();
}

void CallLog::Clear() {
  std::lock_guard guard(lock_);
  // Only the memory is emptied; lines already copied to the file stay.
  lines_.clear();
}

bool CallLog::WriteTo(const std::string& path) {
  {
    std::lock_guard guard(lock_);
    // Closed before the new file is tried, so a failed open also ends the earlier copying.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    if (path.empty()) return true;
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, the open below fails and
    // warns.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    file_ = std::fopen(path.c_str(), "w");
    if (file_) {
      // Must come before the first write to the stream.
      if (!flushEachLine_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
      path_ = path;
      return true;
    }
  }
  engine::Debug::LogWarning("Could not open " + path + " to copy calls to");
  return false;
}

void CallLog::Flush() {
  std::lock_guard guard(lock_);
  if (file_) std::fflush(file_);
}

std::string CallLog::FilePath() const {
  std::lock_guard guard(lock_);
  return path_;
}

}  // namespace platform
