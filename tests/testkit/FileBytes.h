/*
 * Reads and writes whole files in binary mode and prints bytes as lowercase hex.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Whole files as bytes, for tests of the stores.
inline std::string ReadBytes(const std::filesystem::path& p) {
  // A file that cannot be opened reads as an empty string, just like an empty one.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, so that 0xe3 gives the indexes 14 and 3, not a negative one.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
