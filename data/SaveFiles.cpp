/*
 * Carries bytes to and from stored files. A save goes in two stages: SaveThroughTempFile writes
 * the encoded bytes to a temporary file, then the caller's copy step, for which CopyIfSpace is the
 * building block, brings them over the real one. ReadStoredFile holds reads to the same size limit
 * as writes, and the text helpers check UTF-8 by a decode and encode round trip.
 */
#include "data/SaveFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/CaughtError.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/BoundedDocument.h"
#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "platform/DiskSpace.h"

namespace SaveFiles {
namespace fs = std::filesystem;

bool IsRegularFile(const std::string& path) {
  // With an error code, a path that cannot be examined counts as no regular file instead of
  // throwing.
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string ReadStoredFile(const std::string& path) {
  try {
    if (auto bytes = engine::ReadDocumentFile(path, kMaxStoredFileBytes)) return *bytes;
  } catch (const engine::DocumentError& e) {
    throw std::runtime_error(std::string("cannot read ") + e.what());
  }
  throw std::runtime_error("cannot read " + path + ": " + std::strerror(ENOENT));
}

CopyResult CopyIfSpace(const std::string& tempPath, const std::string& path) {
  if (!IsRegularFile(tempPath)) return CopyResult::TempMissing;
  std::string folder = fs::path(path).parent_path().string();
  std::optional<int64_t> freeMegabytes = DiskSpace::FreeMegabytes(folder.empty() ? "." : folder);
  auto length = static_cast<int64_t>(fs::file_size(tempPath));
  // The length must be strictly smaller: with 3 megabytes free the limit is 3145728 bytes, so a
  // file of 3145727 fits and one of 3145728 does not. An empty file on a full disk therefore ends
  // as NoSpace, not Empty.
  bool room = !freeMegabytes || length < *freeMegabytes * kBytesPerMegabyte;
  if (length >= 1 && room) {
    std::string error;
    if (!engine::WriteFileAtomically(path, ReadStoredFile(tempPath), &error)) throw std::runtime_error(error);
    return CopyResult::Copied;
  }
  if (!room) {
    ReportCaughtError("[ERROR] Save to " + path + " failed : Not enough disk space");
    return CopyResult::NoSpace;
  }
  return CopyResult::Empty;
}

void SaveThroughTempFile(const std::string& path, const std::function<std::string()>& encode,
                         const std::function<void(const std::string& temp, const std::string& path)>& copy) {
  std::string temp = path + "temp";
  try {
    std::string bytes = encode();
    // Checked before the write, so an oversized save leaves the previous temporary copy as it was.
    if (bytes.size() > kMaxStoredFileBytes)
      throw std::runtime_error(std::to_string(bytes.size()) + " bytes are more than a stored file may hold");
    std::string error;
    if (!engine::WriteFileAtomically(temp, bytes, &error)) throw std::runtime_error(error);
    // Inside the try block, so that what the copy step throws is reported as a failed save too.
    copy(temp, path);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Save Failed : ") + e.what());
    ReportCaughtError("[CAUGHT] Save to " + path + " failed : " + e.what());
  }
}

std::string ToUtf8(std::string_view text) { return engine::EncodeUtf8(engine::DecodeUtf8(std::string(text))); }

std::string Utf8OrThrow(std::string_view bytes) {
  std::string text = ToUtf8(bytes);
  // Replaced bytes make the round trip differ from the input, which is how damage shows.
  if (text != bytes) throw std::runtime_error("the text is not UTF-8");
  return text;
}

std::string_view WithoutBom(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

bool IsPlainJsonText(std::string_view bytes) {
  std::string_view text = WithoutBom(bytes);
  // The parser takes a NUL byte for the end of its input; JSON holds none.
  if (text.find('\0') != std::string_view::npos || ToUtf8(text) != text) return false;
  return nlohmann::json::accept(text);  // walks nesting without recursing
}

void DeleteInDataFolder(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // Discarded, so one file that cannot be removed does not stop the rest.
    std::error_code ec;
    fs::remove(fs::path(engine::Application::persistentDataPath()) / name, ec);
  }
}

}  // namespace SaveFiles
