#pragma once
#include <string>

namespace engine {

// Writes `data` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`, so a reader sees the old file or the new one.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);
// The same for a file only its user may read, in a folder made for that user
// alone. The temporary file is created afresh and no link is followed, so a
// link planted at either name cannot redirect the write.
// A failure of either is also told on standard error (SaveReport).
bool WritePrivateFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);

// Renames a damaged file to "<path>.damaged-N" (the first N not taken) and
// returns the new name; nothing is deleted.
std::string KeepAside(const std::string& path);

}  // namespace engine
