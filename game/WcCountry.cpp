#include "game/WcCountry.h"

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace Project::Kelvara::Script::Utils {

WcCountry::WcCountry(std::string name, std::string code, std::string tag)
    : Name(std::move(name)), Code(std::move(code)), Tag(std::move(tag)) {
  Flag = engine::Resources::Load<engine::Sprite>("Country/" + EscapeDataString(Name));
  if (!Flag) engine::Debug::LogError("Flag for " + Name + " not found");
}

WcCountry::WcCountry(std::string name, std::string code) : WcCountry(std::move(name), std::move(code), "") {}

std::string WcCountry::EscapeDataString(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

}  // namespace Project::Kelvara::Script::Utils
