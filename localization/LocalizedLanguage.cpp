/*
 * Maps each table to the language member that holds its file, and copies languages field by field.
 * GetTextFile and SetTextFile both go through TableMember, so reading and writing cannot disagree
 * about a table's place.
 */
#include "localization/LocalizedLanguage.h"

namespace Localization {
namespace {

using File = std::shared_ptr<engine::TextAsset>;

// A new table needs its own case: through the default, setting its file would overwrite the
// General one.
File LocalizedLanguage::*TableMember(XMLDatabase table) {
  switch (table) {
    case XMLDatabase::PlayerInfoStatic: return &LocalizedLanguage::PISTextFile;
    case XMLDatabase::Tutorial: return &LocalizedLanguage::TutTextFile;
    case XMLDatabase::Data: return &LocalizedLanguage::DataTextFile;
    case XMLDatabase::Quests: return &LocalizedLanguage::QuestTextFile;
    case XMLDatabase::Notes: return &LocalizedLanguage::NotesTextFile;
    case XMLDatabase::SpecialEvents: return &LocalizedLanguage::SpecialEventsTextFile;
    default: return &LocalizedLanguage::localizedTextFile;
  }
}

}  // namespace

File LocalizedLanguage::GetTextFile(XMLDatabase table) const { return this->*TableMember(table); }

void LocalizedLanguage::SetTextFile(XMLDatabase table, File file) { this->*TableMember(table) = std::move(file); }

// The files, flag and font are shared with the original, not duplicated. Fields not listed here
// keep their defaults, so a new field has to be added by hand to be copied.
LocalizedLanguage LocalizedLanguage::CopyOf(const LocalizedLanguage& other) {
  LocalizedLanguage copy;
  copy.languageName = other.languageName;
  copy.isLanguageEnabled = other.isLanguageEnabled;
  copy.langaugeDisplayName = other.langaugeDisplayName;
  copy.languageCode = other.languageCode;
  copy.languageFlag = other.languageFlag;
  copy.localizedTextFile = other.localizedTextFile;
  copy.SMTextFile = other.SMTextFile;
  copy.sourceFontFileName = other.sourceFontFileName;
  copy.fontAsset = other.fontAsset;
  copy.disableBoldText = other.disableBoldText;
  return copy;
}

}  // namespace Localization
