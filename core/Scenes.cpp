/*
 * Holds one static parameter map that each Load replaces as a whole before the fade to the next
 * scene starts.
 */
#include "core/Scenes.h"

#include <stdexcept>

#include "core/Fader.h"

void Scenes::Load(const std::string& sceneName, std::optional<std::map<std::string, std::string>> sceneParameters) {
  // Stored ahead of the fade so the new scene finds them; nullopt discards the previous scene's
  // parameters.
  parameters = std::move(sceneParameters);
  Initiate::Fade(sceneName, engine::Color::black(), transitionSpeed);
}

void Scenes::Load(const std::string& sceneName, const std::string& paramKey, const std::string& paramValue) {
  Load(sceneName, std::map<std::string, std::string>{{paramKey, paramValue}});
}

// A missing map, a missing key and an empty value all return "".
std::string Scenes::getParam(const std::string& paramKey) {
  if (!parameters) return "";
  auto it = parameters->find(paramKey);
  return it == parameters->end() ? "" : it->second;
}

// Pairs added here last until the next Load.
void Scenes::setParam(const std::string& paramKey, const std::string& paramValue) {
  if (!parameters) parameters.emplace();
  if (!parameters->emplace(paramKey, paramValue).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + paramKey);
}
