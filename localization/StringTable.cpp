#include "localization/StringTable.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/BoundedDocument.h"
#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace Localization {

StringTable StringTable::Parse(const std::string& xml) {
  pugi::xml_document doc;
  try {
    engine::ParseXmlDocument(xml, doc, {kMaxBytes});
  } catch (const engine::DocumentError& e) {
    throw std::runtime_error(std::string("string table: ") + e.what());
  }
  StringTable table;
  for (pugi::xml_node entry : doc.document_element().children("string"))
    table.texts_.emplace(entry.attribute("name").as_string(), entry.attribute("text").as_string());
  return table;
}

const StringTable& StringTable::English() {
  static const StringTable table = [] {
    auto asset = engine::Resources::Load<engine::TextAsset>("Localization/strings-EN");
    if (!asset) {
      engine::Debug::LogError("String table Localization/strings-EN not found");
      return StringTable();
    }
    try {
      return Parse(asset->text);
    } catch (const std::exception& e) {
      engine::Debug::LogError(e.what());
      return StringTable();
    }
  }();
  return table;
}

std::optional<std::string> StringTable::Lookup(const std::string& key) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

}  // namespace Localization
