#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// An object template loaded by path: each Instantiate builds a fresh object
// tree with the registered builder.
class GameObjectTemplate {
 public:
  using Builder = std::function<GameObject*()>;
  GameObjectTemplate(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}

  const std::string& path() const { return path_; }
  // Under `parent` when given (keeping its local placement); none when the builder fails.
  GameObject* Instantiate(Transform* parent = nullptr) const;

 private:
  std::string path_;
  Builder builder_;
};

}  // namespace engine
