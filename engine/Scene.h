#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class GameObject;

struct SceneData {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool isLoaded = false;
  // Every object of the scene in creation order; children included.
  std::vector<std::unique_ptr<GameObject>> objects;
};

// A value handle to a loaded scene.
struct Scene {
  int handle = 0;
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;
  int buildIndex() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene&) const = default;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load: rises to 0.9 over a few frames,
// stays there while activation is not allowed, then the scene is built and
// the operation is done.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  int priority = 0;
  Event<AsyncOperation*> completed;
};

using SceneBuilder = std::function<void()>;

namespace SceneManager {
// Scenes are built in code; the build index is the order of registration.
void RegisterScene(const std::string& name, SceneBuilder builder);
bool IsRegistered(const std::string& name);
int BuildIndexOf(const std::string& name);  // -1 when unknown
int sceneCountInBuildSettings();

void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
void UnloadScene(const std::string& name);

Scene GetActiveScene();
bool SetActiveScene(Scene scene);
int sceneCount();  // loaded scenes, without the keep-alive one
Scene GetSceneAt(int index);
Scene GetSceneByName(const std::string& name);

Event<Scene, LoadSceneMode>& sceneLoaded();
Event<Scene>& sceneUnloaded();
Event<Scene, Scene>& activeSceneChanged();
}  // namespace SceneManager

}  // namespace engine
