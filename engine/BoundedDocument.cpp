#include "engine/BoundedDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <pugixml.hpp>

namespace engine {
namespace {

std::string TooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

std::string TooDeep(int maxDepth) { return "nested deeper than " + std::to_string(maxDepth) + " levels"; }

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadDocumentFile(const std::string& path, size_t maxBytes) {
  auto fail = [&](const std::string& why) { return DocumentError(path + ": " + why); };
  // Non-blocking, so that a FIFO planted in its place cannot hang the reader.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw fail(std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw fail(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw fail("not a regular file");
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) throw fail(TooLarge(maxBytes));
  // Read one byte past the cap: the file may have grown since fstat.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw fail(std::strerror(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > maxBytes) throw fail(TooLarge(maxBytes));
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
  }
  bytes.resize(got);
  return bytes;
}

template <class Json>
Json ParseJsonDocument(std::string_view text, const DocumentLimits& limits) {
  if (text.size() > limits.maxBytes) throw DocumentError("JSON document " + TooLarge(limits.maxBytes));
  // The parser tells the depth of each container as it opens it, before
  // anything below it is read.
  auto guard = [&limits](int depth, typename Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= limits.maxDepth)
      throw DocumentError("JSON document " + TooDeep(limits.maxDepth));
    return true;
  };
  try {
    return Json::parse(text, guard);
  } catch (const typename Json::exception& e) {
    throw DocumentError(e.what());
  }
}

template nlohmann::json ParseJsonDocument(std::string_view, const DocumentLimits&);
template nlohmann::ordered_json ParseJsonDocument(std::string_view, const DocumentLimits&);

void ParseXmlDocument(std::string_view text, pugi::xml_document& doc, const DocumentLimits& limits) {
  if (text.size() > limits.maxBytes) throw DocumentError("XML document " + TooLarge(limits.maxBytes));
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    doc.reset();  // nothing of a refused document is kept
    throw DocumentError(std::string("XML document: ") + parsed.description() + " at offset " +
                        std::to_string(parsed.offset));
  }
  // pugixml builds the tree without recursing; the depth is measured by a
  // walk that does not recurse either.
  int depth = 1;
  for (pugi::xml_node node = doc.first_child(); node;) {
    if (depth > limits.maxDepth && node.type() == pugi::node_element) {
      doc.reset();
      throw DocumentError("XML document " + TooDeep(limits.maxDepth));
    }
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node) node = node.next_sibling();
  }
}

}  // namespace engine
