#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ArgumentException.h"
#include "engine/BoundedDocument.h"

namespace standardmodules::Tools {

// Numbers, booleans and texts are serializable; a record is marked
// serializable by giving it from_json (for instance with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE), found next to the record.
template <class T>
concept Serializable = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                       requires(const nlohmann::json& json, T& value) { from_json(json, value); };

class JsonArray {
 public:
  // Reads a JSON array of T, as the engine reads a record holding one.
  template <class T>
  static std::vector<T> GetJsonArray(std::optional<std::string_view> json) {
    if constexpr (!Serializable<T>) {
      throw ArgumentException("Type T is not serializable!");
    } else {
      if (!json || json->empty()) throw ArgumentException("Json cannot be empty! (Did you mean to pass in \"[]\"?");
      if (json->front() != '[' || json->back() != ']')
        throw ArgumentException("Json array must start with \"[\" and end with \"]\"!");
      std::string wrapped = "{ \"array\": " + std::string(*json) + "}";
      return engine::ParseJsonDocument(wrapped).at("array").get<std::vector<T>>();
    }
  }
};

}  // namespace standardmodules::Tools
