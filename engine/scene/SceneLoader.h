#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;
class FieldReadContext;

/// Builds objects from scene and template files (and copies live objects through the
/// same format). Objects come out detached: they receive no steps until a scene takes
/// them, so every object and reference exists before the first `Awake`.
///
/// A file lists objects: `{"objects": [{"name", "active", "layer", "position",
/// "rotation", "scale", "components": [{"type", "enabled" (behaviours), fields...}],
/// "children": [...]}]}`; an
/// entry may instead name `"template"` and override the template root's name, flags and
/// transform. A template file holds exactly one root object.
class SceneLoader {
 public:
  using Objects = std::vector<std::unique_ptr<GameObject>>;

  explicit SceneLoader(Engine& engine) : _engine(engine) {}

  /// The root objects of a scene or template by name (`kind` "scene" or "template");
  /// absent, with one log line, when the file is missing or broken. A field the type
  /// does not have is skipped with a warning naming it.
  std::optional<Objects> LoadFile(std::string_view kind, std::string_view name);
  /// The same from a document already read; `label` names it in log lines.
  std::optional<Objects> Build(std::string_view label, const nlohmann::json& document);

  /// A copy of a live subtree: components with their field values; references into the
  /// subtree point at the copies, references outside it are kept.
  std::unique_ptr<GameObject> Clone(const GameObject& original);

  /// The file format of one live subtree.
  static nlohmann::json Serialize(const GameObject& object, const GameObject& root);

 private:
  struct Problem;
  std::unique_ptr<GameObject> BuildObject(const nlohmann::json& entry, const std::string& parentPath,
                                          FieldReadContext& context, std::string_view label, Problem& problem);
  bool ApplyObjectFields(GameObject& object, const nlohmann::json& entry, const std::string& path,
                         FieldReadContext& context, std::string_view label, Problem& problem);
  static bool ResolveReferences(const Objects& roots, FieldReadContext& context, Problem& problem);

  Engine& _engine;
  int _templateDepth = 0;
};

}  // namespace engine
