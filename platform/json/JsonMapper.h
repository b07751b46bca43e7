#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

// A JSON object mapper over Json: a record lists its public
// members once, by name and member pointer,
//   static constexpr auto JsonMembers() { return std::tuple{jsonmap::member("day", &Record::day), ...}; }
// and is written to JSON and read back under settings for null and default
// members, member errors and pluggable converters. Members may be numbers,
// booleans, texts, optionals (null when empty), vectors, maps by text,
// records, or any type a converter takes.
namespace jsonmap {

// Members keep their declared order.
using Json = nlohmann::ordered_json;

template <class T, class M>
struct Member {
  const char* name;
  M T::*pointer;
};

template <class T, class M>
constexpr Member<T, M> member(const char* name, M T::*pointer) {
  return {name, pointer};
}

template <class T>
concept Record = requires { T::JsonMembers(); };

enum class NullValueHandling { Include, Ignore };
enum class DefaultValueHandling { Include, Ignore };

// A value that could not be read, with the JSON path of its member ("a.b[2]";
// empty for the whole document).
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& message, std::string path);
  const std::string& Message() const { return message_; }
  const std::string& Path() const { return path_; }

 private:
  std::string message_, path_;
};

class JsonSerializer;

// Writes and reads the types it accepts in place of the mapper. Values come
// type-erased, with their type.
class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual bool CanConvert(std::type_index objectType) const = 0;
  virtual void WriteJson(Json& writer, const void* value, std::type_index objectType,
                         const JsonSerializer& serializer) const = 0;
  // Fills `existingValue` from the token; false for "nothing", which leaves
  // the value at its type's default. Throws what cannot be converted.
  virtual bool ReadJson(const Json& reader, std::type_index objectType, void* existingValue,
                        const JsonSerializer& serializer) const = 0;
};

struct JsonSettings {
  NullValueHandling nullValueHandling = NullValueHandling::Include;
  DefaultValueHandling defaultValueHandling = DefaultValueHandling::Include;
  std::vector<std::shared_ptr<const JsonConverter>> converters;
  // When set, a value that cannot be read is handed here and skipped, and
  // reading goes on; otherwise the JsonError is thrown.
  std::function<void(const JsonError&)> error;
};

// Whether a member holds its type's default, for DefaultValueHandling::Ignore:
// 0, false and empty optionals. Texts, lists and records never do.
template <class T>
struct DefaultValue {
  static bool Is(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
      return value == T{};
    else
      return false;
  }
};
template <class T>
struct DefaultValue<std::optional<T>> {
  static bool Is(const std::optional<T>& value) { return !value; }
};

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool kIsTextMap = false;
template <class T, class C, class A>
inline constexpr bool kIsTextMap<std::map<std::string, T, C, A>> = true;
template <class T>
inline constexpr bool kAlwaysFalse = false;

std::string MemberPath(const std::string& parent, const char* name);
std::string ElementPath(const std::string& parent, size_t index);
JsonError Mismatch(const Json& token, const char* typeName, const std::string& path);
int64_t ReadInteger(const Json& token, int64_t min, uint64_t max, const char* typeName,
                    const std::string& path);
}  // namespace detail

class JsonSerializer {
 public:
  explicit JsonSerializer(JsonSettings settings) : settings_(std::move(settings)) {}
  const JsonSettings& Settings() const { return settings_; }

  template <class T>
  Json Write(const T& value) const;
  template <class T>
  void Read(const Json& token, T& value, const std::string& path) const;
  // Read, with a failure handed to the error setting when there is one;
  // false when it was.
  template <class T>
  bool ReadGuarded(const Json& token, T& value, const std::string& path) const;

 private:
  const JsonConverter* ConverterFor(std::type_index type) const;
  // The converter's answer, its failures given the member's path.
  bool ReadConverted(const JsonConverter& converter, const Json& token, std::type_index type, void* value,
                     const std::string& path) const;

  JsonSettings settings_;
};

// A number as a float; throws std::out_of_range beyond its range (JSON has
// no infinities to write it back with).
float ToFloat(double value);

// Compact JSON; texts that are not UTF-8 are written with U+FFFD.
std::string Dump(const Json& json);
// Parses one document within engine::ParseJsonDocument's bounds (nesting
// deeper than 64 containers is refused before it is read further). Throws
// JsonError.
Json Parse(std::string_view text);

template <class T>
std::string SerializeObject(const T& value, const JsonSettings& settings) {
  return Dump(JsonSerializer(settings).Write(value));
}

// Throws JsonError for a document that is not JSON, and for a member that
// cannot be read unless the settings take errors.
template <class T>
T DeserializeObject(std::string_view json, const JsonSettings& settings) {
  T value{};
  JsonSerializer(settings).ReadGuarded(Parse(json), value, "");
  return value;
}

template <class T>
Json JsonSerializer::Write(const T& value) const {
  if (const JsonConverter* converter = ConverterFor(typeid(T))) {
    Json out;
    converter->WriteJson(out, &value, typeid(T), *this);
    return out;
  }
  if constexpr (detail::kIsOptional<T>) {
    return value ? Write(*value) : Json();
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (detail::kIsVector<T>) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(Write(element));
    return out;
  } else if constexpr (detail::kIsTextMap<T>) {
    Json out = Json::object();
    for (const auto& [key, element] : value) out[key] = Write(element);
    return out;
  } else if constexpr (Record<T>) {
    Json out = Json::object();
    std::apply(
        [&](const auto&... members) {
          auto writeMember = [&](const auto& m) {
            const auto& v = value.*(m.pointer);
            using M = std::remove_cvref_t<decltype(v)>;
            if constexpr (detail::kIsOptional<M>)
              if (!v && settings_.nullValueHandling == NullValueHandling::Ignore) return;
            if (settings_.defaultValueHandling == DefaultValueHandling::Ignore && DefaultValue<M>::Is(v)) return;
            out[m.name] = Write(v);
          };
          (writeMember(members), ...);
        },
        T::JsonMembers());
    return out;
  } else {
    static_assert(detail::kAlwaysFalse<T>, "this type has no JSON form");
  }
}

template <class T>
void JsonSerializer::Read(const Json& token, T& value, const std::string& path) const {
  if (const JsonConverter* converter = ConverterFor(typeid(T))) {
    if (!ReadConverted(*converter, token, typeid(T), &value, path)) value = T{};
    return;
  }
  if constexpr (detail::kIsOptional<T>) {
    if (token.is_null()) {
      value.reset();
      return;
    }
    typename T::value_type inner{};
    Read(token, inner, path);
    value = std::move(inner);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!token.is_boolean()) throw detail::Mismatch(token, "Boolean", path);
    value = token.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    value = static_cast<T>(detail::ReadInteger(token, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                               static_cast<uint64_t>(std::numeric_limits<T>::max()),
                                               std::is_signed_v<T> ? "a signed integer" : "an unsigned integer",
                                               path));
  } else if constexpr (std::is_floating_point_v<T>) {
    double number = token.is_number() ? token.get<double>() : 0;
    if (!token.is_number() || !std::isfinite(number) ||
        (std::is_same_v<T, float> && std::fabs(number) > std::numeric_limits<float>::max()))
      throw detail::Mismatch(token, "a finite number", path);
    value = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (token.is_null()) {
      value.clear();
      return;
    }
    if (!token.is_string()) throw detail::Mismatch(token, "a text", path);
    value = token.get<std::string>();
  } else if constexpr (detail::kIsVector<T>) {
    value.clear();
    if (token.is_null()) return;
    if (!token.is_array()) throw detail::Mismatch(token, "an array", path);
    for (size_t i = 0; i < token.size(); ++i) {
      typename T::value_type element{};
      if (ReadGuarded(token[i], element, detail::ElementPath(path, i))) value.push_back(std::move(element));
    }
  } else if constexpr (detail::kIsTextMap<T>) {
    value.clear();
    if (token.is_null()) return;
    if (!token.is_object()) throw detail::Mismatch(token, "an object", path);
    for (auto it = token.begin(); it != token.end(); ++it)
      ReadGuarded(it.value(), value[it.key()], detail::MemberPath(path, it.key().c_str()));
  } else if constexpr (Record<T>) {
    if (token.is_null()) {
      value = T{};
      return;
    }
    if (!token.is_object()) throw detail::Mismatch(token, "an object", path);
    std::apply(
        [&](const auto&... members) {
          auto readMember = [&](const auto& m) {
            auto it = token.find(m.name);
            if (it == token.end()) return;
            if (it->is_null() && settings_.nullValueHandling == NullValueHandling::Ignore) return;
            ReadGuarded(*it, value.*(m.pointer), detail::MemberPath(path, m.name));
          };
          (readMember(members), ...);
        },
        T::JsonMembers());
  } else {
    static_assert(detail::kAlwaysFalse<T>, "this type has no JSON form");
  }
}

template <class T>
bool JsonSerializer::ReadGuarded(const Json& token, T& value, const std::string& path) const {
  if (!settings_.error) {
    Read(token, value, path);
    return true;
  }
  try {
    Read(token, value, path);
    return true;
  } catch (const JsonError& e) {
    settings_.error(e);
    return false;
  }
}

}  // namespace jsonmap
