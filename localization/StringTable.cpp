#include "localization/StringTable.h"

#include <pugixml.hpp>

#include "engine/BoundedDocument.h"

namespace Localization {
namespace {

void ReadEntries(const pugi::xml_document& doc, StringTable::Entries& into) {
  for (pugi::xml_node entry : doc.document_element().children("string")) {
    pugi::xml_attribute name = entry.attribute("name"), text = entry.attribute("text");
    if (!name || !text) throw StringTableError("string table: an entry without \"name\" or \"text\"");
    if (!into.emplace(name.value(), text.value()).second)
      throw StringTableError(std::string("string table: the key ") + name.value() + " is given twice");
  }
}

}  // namespace

void StringTable::Read(const std::string& xml, Entries& into) {
  if (xml.size() > kMaxBytes)
    throw StringTableError("string table: larger than " + std::to_string(kMaxBytes) + " bytes");
  pugi::xml_document doc;
  try {
    engine::ParseXmlDocument(xml, doc, {kMaxBytes});
  } catch (const engine::DocumentError& e) {
    // A document that is not well-formed keeps the entries before its fault
    // (only the root's children are walked, so its depth does not matter); a
    // well-formed one refused for its depth keeps none.
    if (!doc.load_buffer(xml.data(), xml.size())) ReadEntries(doc, into);
    throw StringTableError(std::string("string table: ") + e.what());
  }
  ReadEntries(doc, into);
}

StringTable StringTable::Parse(const std::string& xml) {
  StringTable table;
  Read(xml, table.texts_);
  return table;
}

std::optional<std::string> StringTable::Lookup(const std::string& key) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

}  // namespace Localization
