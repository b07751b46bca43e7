#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace engine {

// Every JSON and XML document the program reads goes through these, so that
// what later walks the result (dump, copies and comparisons recurse) only
// ever meets a tree of bounded size and depth.
struct DocumentLimits {
  size_t maxBytes = 1 << 20;
  int maxDepth = 64;  // nested objects and arrays (JSON) or elements (XML)
};

// A document refused: too large, nested too deep, not well formed, or a file
// that cannot be read whole.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a regular file of at most `maxBytes`; nothing when there is
// no such file. Throws DocumentError for another kind of file (a folder, a
// FIFO: it is never opened for a blocking read), a larger one or a read
// error.
std::optional<std::string> ReadDocumentFile(const std::string& path, size_t maxBytes);

// Parses JSON within the limits, refusing a too deep document as soon as
// the parser reaches the limit. Throws DocumentError. Json is nlohmann::json
// or, to keep the members in the order of the text, nlohmann::ordered_json.
template <class Json = nlohmann::json>
Json ParseJsonDocument(std::string_view text, const DocumentLimits& limits = {});
extern template nlohmann::json ParseJsonDocument(std::string_view, const DocumentLimits&);
extern template nlohmann::ordered_json ParseJsonDocument(std::string_view, const DocumentLimits&);

// Parses XML within the limits into `doc`. Throws DocumentError.
void ParseXmlDocument(std::string_view text, pugi::xml_document& doc, const DocumentLimits& limits = {});

}  // namespace engine
