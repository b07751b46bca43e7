#pragma once
#include <map>
#include <optional>
#include <string>

// Scene loads with a fade and string parameters handed to the next scene.
class Scenes {
 public:
  static inline std::optional<std::map<std::string, std::string>> parameters;
  static inline float transitionSpeed = 1.4f;

  static void Load(const std::string& sceneName, std::optional<std::map<std::string, std::string>> sceneParameters);
  static void Load(const std::string& sceneName, const std::string& paramKey, const std::string& paramValue);
  static const std::optional<std::map<std::string, std::string>>& getSceneParameters() { return parameters; }
  static std::string getParam(const std::string& paramKey);
  // Raises std::invalid_argument for a key already present.
  static void setParam(const std::string& paramKey, const std::string& paramValue);
};
