/*
 * Checks that JSON and XML text is parsed up to a byte cap and a nesting depth and refused with
 * DocumentError beyond either, and that files are read under the same kind of cap. The two parsers
 * share one table type, Case, whose rows run through a parameterised test per format: an accepted
 * row must yield a document, a refused one must throw. The file tests work on real entries in a
 * temporary folder and tell three outcomes apart: contents, no file, and a refusal.
 */
#include "engine/BoundedDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

namespace {

using engine::DocumentError;
using engine::DocumentLimits;

// Two levels of "[" and "]" around "x" give "[[x]]". An empty close leaves the text unclosed,
// which one of the JSON rows uses.
std::string Nested(const std::string& open, const std::string& close, int levels, const std::string& inner = "") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// The limits are the largest size in bytes, then the deepest nesting; {} takes the defaults. Both
// limits are inclusive, as the rows at and one past them show.
struct Case {
  const char* name;
  std::string text;
  DocumentLimits limits;
  bool accepted;
};

// GoogleTest finds this overload by argument lookup and prints the name on failure, instead of a
// dump of a struct whose text may be hundreds of kilobytes long.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// GoogleTest accepts only letters, digits and underscores here, so "a byte over it" becomes
// "a_byte_over_it". Names must stay distinct after this replacement, or the suite will not
// register.
std::string CaseName(const testing::TestParamInfo<Case>& p) {
  std::string name = p.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class JsonLimitsTest : public testing::TestWithParam<Case> {};

TEST_P(JsonLimitsTest, AcceptsWithinTheLimitsAndRefusesBeyond) {
  const Case& c = GetParam();
  if (c.accepted) {
    nlohmann::json doc = engine::ParseJsonDocument(c.text, c.limits);
    // Comparing with the library's own parse shows that the limits do not alter the value of an
    // accepted document.
    EXPECT_EQ(doc, nlohmann::json::parse(c.text)) << "the same value as an unbounded parse";
  } else {
    EXPECT_THROW(engine::ParseJsonDocument(c.text, c.limits), DocumentError);
  }
}

// The mixed row opens object, array, object, array, array: 5 levels against a limit of 4, so both
// kinds count together. The 200000-level row takes 400000 bytes, under its cap of 1 << 20, which
// leaves depth as the reason for refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLimitsTest,
    testing::Values(
        Case{"flat object", R"({"a": 1, "b": "x", "c": [true, null]})", {}, true},
        Case{"scalar", "42", {}, true},
        Case{"arrays at the depth limit", Nested("[", "]", 4), {1024, 4}, true},
        Case{"arrays one past it", Nested("[", "]", 5), {1024, 4}, false},
        Case{"objects one past it", Nested("{\"k\":", "}", 5, "1"), {1024, 4}, false},
        Case{"mixed past it", R"({"a": [{"b": [[1]]}]})", {1024, 4}, false},
        Case{"far deeper than a stack holds", Nested("[", "]", 200000), {1 << 20, 64}, false},
        Case{"an unclosed deep one", Nested("[", "", 200000), {1 << 20, 64}, false},
        Case{"exactly the byte cap", "[1,2]", {5, 64}, true},
        Case{"a byte over it", "[1,2] ", {5, 64}, false},
        Case{"not JSON", "{\"a\": ", {}, false},
        Case{"trailing text", "{} x", {}, false},
        Case{"empty", "", {}, false},
        Case{"invalid UTF-8 in a text", "[\"\xff\"]", {}, false}),
    CaseName);

class XmlLimitsTest : public testing::TestWithParam<Case> {};

TEST_P(XmlLimitsTest, AcceptsWithinTheLimitsAndRefusesBeyond) {
  const Case& c = GetParam();
  pugi::xml_document doc;
  if (c.accepted) {
    engine::ParseXmlDocument(c.text, doc, c.limits);
    EXPECT_TRUE(doc.document_element());
  } else {
    EXPECT_THROW(engine::ParseXmlDocument(c.text, doc, c.limits), DocumentError);
    EXPECT_FALSE(doc.document_element()) << "nothing of a refused document is left";
  }
}

// The sibling row is 3 deep at its deepest, r, a, b, and then opens c at level 2; it passes only
// if closing an element lowers the depth again. Text inside the deepest element adds no level. The
// 100000-level row is 700000 bytes, below its cap of 1 << 21, so depth decides there too.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlLimitsTest,
    testing::Values(Case{"a table", R"(<t><string name="a" text="A"/><string name="b" text="B"/></t>)", {}, true},
                    Case{"elements at the depth limit", Nested("<a>", "</a>", 4), {1024, 4}, true},
                    Case{"text in the deepest element", Nested("<a>", "</a>", 4, "x"), {1024, 4}, true},
                    Case{"elements one past it", Nested("<a>", "</a>", 5), {1024, 4}, false},
                    Case{"siblings after a deep branch", "<r><a><b/></a><c/></r>", {1024, 3}, true},
                    Case{"far deeper than a stack holds", Nested("<a>", "</a>", 100000), {1 << 21, 64}, false},
                    Case{"over the byte cap", "<a/>  ", {5, 64}, false},
                    Case{"not XML", "<a><b></a>", {}, false},
                    Case{"empty", "", {}, false}),
    CaseName);

class ReadDocumentFileTest : public testing::Test {
 protected:
  // The dir member is initialised before this body runs, although it is declared further down.
  // Removing the folder first clears whatever an earlier process with the same id left behind.
  ReadDocumentFileTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ReadDocumentFileTest() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) { return (dir / name).string(); }
  // Binary mode keeps the byte count equal to the text's length, which the cap checks rely on. The
  // temporary stream closes at the end of the statement, so the data is on file before the read.
  void Write(const char* name, const std::string& text) { std::ofstream(Path(name), std::ios::binary) << text; }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("doredazi-doc-" + std::to_string(::getpid()));
};

TEST_F(ReadDocumentFileTest, ReadsARegularFileUpToTheCap) {
  Write("doc", "12345");
  EXPECT_EQ(engine::ReadDocumentFile(Path("doc"), 5), "12345");
  Write("empty", "");
  EXPECT_EQ(engine::ReadDocumentFile(Path("empty"), 5), "");
  // Five bytes against a cap of 4 throw; the contents are not cut short to fit.
  EXPECT_THROW(engine::ReadDocumentFile(Path("doc"), 4), DocumentError);
}

TEST_F(ReadDocumentFileTest, NoFileIsNothingAndOtherKindsAreRefused) {
  // A missing file gives nullopt, which stays distinct from the empty string an empty file gives.
  EXPECT_EQ(engine::ReadDocumentFile(Path("missing"), 5), std::nullopt);
  Write("file", "x");
  EXPECT_EQ(engine::ReadDocumentFile(Path("file") + "/below", 5), std::nullopt) << "a file where a folder is";
  std::filesystem::create_directory(Path("folder"));
  EXPECT_THROW(engine::ReadDocumentFile(Path("folder"), 5), DocumentError);
  // A plain blocking open of a FIFO for reading waits until something opens it for writing.
  // Nothing here does, so such an open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_THROW(engine::ReadDocumentFile(Path("fifo"), 5), DocumentError) << "refused without waiting for a writer";
}

}  // namespace
