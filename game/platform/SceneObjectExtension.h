#pragma once

#include <cstddef>
#include <random>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// Small helpers for scene objects.
class SceneObjectExtension {
 public:
  /// A new copy of the object template. With a parent it becomes the parent's child at
  /// local position (0, 0, 0) and scale (1, 1, 1), takes the parent's layer when
  /// `changeLayer` is set (the copy only, not its children) and is switched off when
  /// `isActive` is false. Without a parent it is returned as made: active, a root of the
  /// active scene. Null, with the engine's log line, when the template does not load.
  static engine::GameObject* AddChild(engine::Engine& engine, engine::GameObject* parent, std::string_view templateName,
                                      bool isActive, bool changeLayer);

  /// An element picked by a uniform random index; null for an empty list.
  template <typename T>
  static const T* GetRandomElement(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> index(0, list.size() - 1);
    return &list[index(Random())];
  }

 private:
  static std::mt19937& Random();
};
