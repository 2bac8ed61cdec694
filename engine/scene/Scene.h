#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: a name and the root objects it owns.
class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  /// The scene that holds objects kept across scene changes; it is never unloaded.
  bool IsPersistent() const { return _persistent; }

  std::size_t RootCount() const { return _roots.size(); }
  GameObject& Root(std::size_t index) const { return *_roots[index]; }
  /// An object by path from a root ("Canvas/Panel/Button"), active or not.
  GameObject* FindObject(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;

  void AddRoot(std::unique_ptr<GameObject> root, int index = -1);
  std::unique_ptr<GameObject> RemoveRoot(const GameObject& root);

  std::string _name;
  bool _persistent;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
