#pragma once

#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

/// Switches an object that a script's scene field names. A field the scene left empty
/// is named in the log ("<owner's path>: no <field> set!") and skipped, so the rest of
/// the script still runs.
class ActObjects {
 public:
  static void SetActive(const engine::Component& owner, engine::GameObject* object, std::string_view field, bool active);
};
