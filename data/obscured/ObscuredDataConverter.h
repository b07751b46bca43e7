#pragma once
#include <typeindex>
#include <vector>

#include "platform/json/JsonMapper.h"

namespace StandardModules::Scripts {

// Writes the four hidden-value kinds as plain JSON values and reads plain
// values back into them, converting as the platform converts values:
// fractions round half to even, numbers out of range fail.
class ObscuredDataConverter : public jsonmap::JsonConverter {
 public:
  ObscuredDataConverter();

  bool CanConvert(std::type_index objectType) const override;
  void WriteJson(jsonmap::Json& writer, const void* value, std::type_index objectType,
                 const jsonmap::JsonSerializer& serializer) const override;
  bool ReadJson(const jsonmap::Json& reader, std::type_index objectType, void* existingValue,
                const jsonmap::JsonSerializer& serializer) const override;

  // Integer, floating-point, boolean, text.
  std::vector<std::type_index> applicableTypes;
};

}  // namespace StandardModules::Scripts
