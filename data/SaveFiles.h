#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// File handling shared by the record file and the framework's store.
namespace SaveFiles {

// Stored files are small; anything larger is refused before it is read or written.
constexpr std::uintmax_t kMaxStoredFileBytes = 1 << 20;
constexpr int64_t kBytesPerMegabyte = 1'048'576;

// A regular file (not a folder, a FIFO or a missing path).
bool IsRegularFile(const std::string& path);

// The whole content of a regular file of at most kMaxStoredFileBytes.
// Throws std::runtime_error otherwise; a FIFO is never opened for a
// blocking read.
std::string ReadStoredFile(const std::string& path);

enum class CopyResult { Copied, TempMissing, NoSpace, Empty };

// The copy rule: the temporary file replaces `path` atomically when it holds
// at least one byte and less than the free space of the disk that holds
// `path` (a disk that cannot be asked does not stop the copy). Without room,
// "[ERROR] Save to <path> failed : Not enough disk space" is reported and
// `path` keeps its content. Throws when a file cannot be read or written.
CopyResult CopyIfSpace(const std::string& tempPath, const std::string& path);

// A save of either store: `encode` gives the bytes, which go to
// path + "temp" (kept) and then through `copy` (the store's copy rule) over
// `path`. Failures, `encode`'s included, are logged as "Save Failed : ..."
// and reported as "[CAUGHT] Save to <path> failed : ...", never thrown.
void SaveThroughTempFile(const std::string& path, const std::function<std::string()>& encode,
                         const std::function<void(const std::string& temp, const std::string& path)>& copy);

// Stored text is UTF-8. What is written has each byte that is not UTF-8
// replaced by U+FFFD, as the platform's encoder does; what is read must be
// UTF-8, or it is damage (std::runtime_error).
std::string ToUtf8(std::string_view text);
std::string Utf8OrThrow(std::string_view bytes);
// A text file may start with a byte-order mark, which is not its text.
std::string_view WithoutBom(std::string_view bytes);

// Whether the bytes are one whole JSON document in UTF-8 (a leading
// byte-order mark allowed): what the earlier plain text files hold, and
// what ciphertext never is.
bool IsPlainJsonText(std::string_view bytes);

// Deletes files of the persistent data folder by name, in order; a missing
// file is no error.
void DeleteInDataFolder(std::initializer_list<const char*> names);

}  // namespace SaveFiles
