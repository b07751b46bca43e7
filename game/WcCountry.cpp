/*
 * Builds a team and loads its flag at once, by name. A missing flag is logged and leaves Flag
 * empty, but the team is still constructed.
 */
#include "game/WcCountry.h"

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/PercentEncoding.h"

namespace Project::Kelvara::Script::Utils {

WcCountry::WcCountry(std::string name, std::string code, std::string tag)
    : Name(std::move(name)), Code(std::move(code)), Tag(std::move(tag)) {
  // Uses the member Name because the parameter has been moved from. "Ivory Coast" becomes
  // "Country/Ivory%20Coast".
  Flag = engine::Resources::Load<engine::Sprite>("Country/" + EscapeDataString(Name));
  if (!Flag) engine::Debug::LogError("Flag for " + Name + " not found");
}

WcCountry::WcCountry(std::string name, std::string code) : WcCountry(std::move(name), std::move(code), "") {}

std::string WcCountry::EscapeDataString(const std::string& text) { return engine::EscapeURL(text); }

}  // namespace Project::Kelvara::Script::Utils
