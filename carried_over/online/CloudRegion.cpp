/*
 * Turns a region code into a display name by way of a fixed table, in the player's language when
 * localization is on.
 */
#include "carried_over/online/CloudRegion.h"

#include <algorithm>

#include "carried_over/TextFormat.h"
#include "carried_over/online/LocalizationLookup.h"

namespace StandardModule {
namespace {

std::string WithoutWildcards(std::string code) {
  for (size_t at = code.find("/*"); at != std::string::npos; at = code.find("/*", at)) code.erase(at, 2);
  return code;
}

}  // namespace

// "Automatic" must stay last: the lookup takes the last row as its default and leaves it out of
// the search. The table is built on first use and lives on, so references into it stay valid.
const std::vector<CloudRegion::Row>& CloudRegion::Rows() {
  static const std::vector<Row> rows{
      {"asia", "Asia", "txtAsia"},
      {"rue", "Russia East", "txtRuEast"},
      {"sa", "South America", "txtSouthAmerica"},
      {"in", "India", "txtIndia"},
      {"us", "United States", "txtUS"},
      {"tr", "Turkey", "txtTurkey"},
      {"eu", "Europe", "txtEU"},
      {"ru", "Russia West", "txtRuWest"},
      {"usw", "US West", "txtUSWest"},
      {"za", "South Africa", "txtSouthAfrica"},
      {"kr", "South Korea", "txtSouthKorea"},
      {"au", "Australia", "txtAu"},
      {"jp", "Japan", "txtJapan"},
      {"cae", "Canada", "txtCanada"},
      {nullptr, "Automatic", "txtAutomatic"},
  };
  return rows;
}

std::optional<std::string> CloudRegion::GetNameForRegionCode(const std::optional<std::string>& code) {
  const std::vector<Row>& rows = Rows();
  const Row* row = &rows.back();
  if (code) {
    std::string bare = WithoutWildcards(*code);
    // The range stops before the last row because its code is null, and comparing a string with a
    // null pointer is undefined.
    auto found = std::find_if(rows.begin(), rows.end() - 1, [&](const Row& r) { return bare == r.code; });
    if (found != rows.end() - 1) row = &*found;
  }
  if (carried_over::LocalizationActive()) return carried_over::GeneralText(row->key);
  return row->englishName;
}

std::string CloudRegion::GetPunRegionName(const std::string& region) {
  return std::string(carried_over::Before(region, '/'));
}

}  // namespace StandardModule
