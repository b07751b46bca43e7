#include "localization/StringTable.h"

#include <pugixml.hpp>

namespace Localization {

void StringTable::Read(const std::string& xml, Entries& into) {
  if (xml.size() > kMaxBytes)
    throw StringTableError("string table: larger than " + std::to_string(kMaxBytes) + " bytes");
  pugi::xml_document doc;
  // A broken document keeps what was parsed before the fault.
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  for (pugi::xml_node entry : doc.document_element().children("string")) {
    pugi::xml_attribute name = entry.attribute("name"), text = entry.attribute("text");
    if (!name || !text) throw StringTableError("string table: an entry without \"name\" or \"text\"");
    if (!into.emplace(name.value(), text.value()).second)
      throw StringTableError(std::string("string table: the key ") + name.value() + " is given twice");
  }
  if (!parsed) throw StringTableError(std::string("string table: ") + parsed.description());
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
