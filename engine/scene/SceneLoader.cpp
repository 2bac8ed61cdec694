/*
 * Builds detached object trees from JSON documents and writes live trees back in the same format.
 * LoadFile finds and parses a file, then hands it to Build, which creates each root recursively
 * and resolves the queued references last. A template entry goes back through LoadFile, so a
 * template is a complete document of its own, with its references already resolved before it joins
 * the outer tree. Clone is Serialize followed by Build. A failure travels up as a message in
 * Problem, and Build logs it and gives up the whole document.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

// Templates may use templates, but a template that includes itself must end somewhere.
constexpr int MAXIMUM_TEMPLATE_DEPTH = 16;

// Used only to warn about unknown keys. A new object field has to be listed here too, or it is
// reported as ignored even though it is read.
const std::vector<std::string_view> OBJECT_KEYS = {"name", "active", "layer", "position", "rotation",
                                                   "scale", "components", "children", "template"};

// Follows the same rules as Scene::FindObject, but works on roots that no scene owns yet. Among
// equal names the first root that contains the rest of the path wins.
GameObject* FindByPath(const SceneLoader::Objects& roots, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

// An empty message means success, so each failing step must set a text before it returns null or
// false. Build looks at the message, not at the missing object, to decide whether the load failed.
struct SceneLoader::Problem {
  std::string message;
  bool Failed() const { return !message.empty(); }
};

std::optional<SceneLoader::Objects> SceneLoader::LoadFile(std::string_view kind, std::string_view name) {
  const auto path = _engine.GetResources().Find(kind, name);
  const std::string what = kind == "template" ? "Template" : "Scene";
  if (!path) {
    log::Error(what + " '" + std::string(name) + "' not found");
    return std::nullopt;
  }
  const auto text = ReadFile(*path);
  if (!text) {
    log::Error(what + " '" + path->string() + "' cannot be read");
    return std::nullopt;
  }
  std::string error;
  const auto document = ParseContentJson(*text, error);
  if (!document) {
    log::Error(what + " '" + path->string() + "' failed to load: " + error);
    return std::nullopt;
  }
  return Build(path->string(), *document);
}

// Each call has its own context and roots, so a path can only refer to objects of the same
// document. A template cannot name objects of the scene that uses it.
std::optional<SceneLoader::Objects> SceneLoader::Build(std::string_view label, const nlohmann::json& document) {
  Problem problem;
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    log::Error("Scene '" + std::string(label) + "' failed to load: expected {\"objects\": [...]}");
    return std::nullopt;
  }
  FieldReadContext context;
  // Needed for references written as id pairs, which are looked up among live objects instead of
  // in the document.
  context.SetRegistry(&_engine.Objects());
  Objects roots;
  for (const auto& entry : document["objects"]) {
    auto object = BuildObject(entry, "", context, label, problem);
    if (!object) break;
    roots.push_back(std::move(object));
  }
  // Runs after the last root is built, so an object may refer to one that comes later in the list.
  if (!problem.Failed()) ResolveReferences(roots, context, problem);
  if (problem.Failed()) {
    log::Error("Scene '" + std::string(label) + "' failed to load: " + problem.message);
    // Returning without the roots destroys the ones already built, so no partial result gets out.
    return std::nullopt;
  }
  return roots;
}

std::unique_ptr<GameObject> SceneLoader::BuildObject(const nlohmann::json& entry, const std::string& parentPath,
                                                     FieldReadContext& context, std::string_view label, Problem& problem) {
  if (!entry.is_object()) {
    problem.message = "object under '" + parentPath + "': expected an object";
    return nullptr;
  }
  std::unique_ptr<GameObject> object;
  if (entry.contains("template")) {
    const auto& templateName = entry["template"];
    // A template that includes itself is loaded 16 times, at depths 0 to 15. The next entry sees
    // depth 16 and fails, and that failure passes up through all the levels.
    if (!templateName.is_string() || _templateDepth >= MAXIMUM_TEMPLATE_DEPTH) {
      problem.message = "object under '" + parentPath + "': template must name a template file (and not include itself)";
      return nullptr;
    }
    // The depth is a member because the recursion runs through LoadFile and Build, which do not
    // carry it as a parameter. It is lowered before the result is checked, so a failed template
    // does not use up a level.
    ++_templateDepth;
    auto instance = LoadFile("template", templateName.get<std::string>());
    --_templateDepth;
    if (!instance || instance->size() != 1) {
      problem.message = "object under '" + parentPath + "': template '" + templateName.get<std::string>() + "' did not load as one object";
      return nullptr;
    }
    object = std::move(instance->front());
  } else {
    object = _engine.CreateDetachedObject("GameObject");
  }
  // Without a name the object keeps the template root's name, or "GameObject" when it was created
  // here.
  if (entry.contains("name")) {
    if (!entry["name"].is_string()) {
      problem.message = "object under '" + parentPath + "': field 'name': expected a text";
      return nullptr;
    }
    object->SetName(entry["name"].get<std::string>());
  }
  // Built after the name is set, because children and error messages use the final name: "Canvas"
  // and "Panel" give "Canvas/Panel".
  const std::string path = parentPath.empty() ? object->Name() : parentPath + "/" + object->Name();
  if (!ApplyObjectFields(*object, entry, path, context, label, problem)) return nullptr;
  return object;
}

// Changes only what the entry mentions, so a template instance keeps its other values. Components
// and children from the entry are handled after those of the template are in place. Returns false
// with the problem set at the first bad value; the caller then drops the object.
bool SceneLoader::ApplyObjectFields(GameObject& object, const nlohmann::json& entry, const std::string& path,
                                    FieldReadContext& context, std::string_view label, Problem& problem) {
  // Returns false so that a failing step can set the message and leave in one statement.
  auto fail = [&](std::string message) {
    problem.message = "object '" + path + "': " + std::move(message);
    return false;
  };
  for (const auto& [key, value] : entry.items()) {
    if (std::find(OBJECT_KEYS.begin(), OBJECT_KEYS.end(), key) == OBJECT_KEYS.end()) {
      log::Warning("Scene '" + std::string(label) + "': object '" + path + "' has no field '" + key + "'; ignored");
    }
  }
  std::string error;
  if (entry.contains("active")) {
    bool active = true;
    if (!FieldCodec<bool>::Read(entry["active"], active, context, error)) return fail("field 'active': " + error);
    object.SetActive(active);
  }
  if (entry.contains("layer")) {
    int layer = 0;
    if (!FieldCodec<int>::Read(entry["layer"], layer, context, error)) return fail("field 'layer': " + error);
    object.SetLayer(layer);
  }
  Transform& transform = object.GetTransform();
  Vector3 vector;
  if (entry.contains("position")) {
    vector = transform.LocalPosition();
    if (!FieldCodec<Vector3>::Read(entry["position"], vector, context, error)) return fail("field 'position': " + error);
    transform.SetLocalPosition(vector);
  }
  if (entry.contains("rotation")) {
    vector = transform.LocalEulerAngles();
    if (!FieldCodec<Vector3>::Read(entry["rotation"], vector, context, error)) return fail("field 'rotation': " + error);
    transform.SetLocalEulerAngles(vector);
  }
  if (entry.contains("scale")) {
    vector = transform.LocalScale();
    if (!FieldCodec<Vector3>::Read(entry["scale"], vector, context, error)) return fail("field 'scale': " + error);
    transform.SetLocalScale(vector);
  }
  if (entry.contains("components")) {
    if (!entry["components"].is_array()) return fail("field 'components': expected a list");
    for (const auto& componentEntry : entry["components"]) {
      if (!componentEntry.is_object() || !componentEntry.contains("type") || !componentEntry["type"].is_string()) {
        return fail("a component without a \"type\"");
      }
      const std::string typeName = componentEntry["type"].get<std::string>();
      const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
      // An unknown component type stops the load, while an unknown field further down is only
      // warned about and skipped.
      if (type == nullptr) return fail("component '" + typeName + "': no such component type");
      Component& component = type->add(object);
      if (componentEntry.contains("enabled")) {
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        bool enabled = true;
        // The key is an error on a component that is not a Behaviour, even if its value is a valid
        // true or false.
        if (behaviour == nullptr || !FieldCodec<bool>::Read(componentEntry["enabled"], enabled, context, error)) {
          return fail("component '" + typeName + "', field 'enabled': expected true or false on a behaviour");
        }
        behaviour->SetEnabled(enabled);
      }
      for (const auto& [key, value] : componentEntry.items()) {
        // These two keys have been handled above and are not looked up among the type's fields.
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = type->FindField(key);
        if (field == nullptr) {
          log::Warning("Scene '" + std::string(label) + "': object '" + path + "', component '" + typeName +
                       "' has no field '" + key + "'; ignored");
          continue;
        }
        // Success may only mean that a reference was queued; a wrong path shows up later in
        // ResolveReferences.
        if (!field->read(component, value, context, error)) {
          return fail("component '" + typeName + "', field '" + key + "': " + error);
        }
      }
    }
  }
  if (entry.contains("children")) {
    if (!entry["children"].is_array()) return fail("field 'children': expected a list");
    for (const auto& childEntry : entry["children"]) {
      // The child is complete, with its own components and children, before it is attached. The
      // path passed down is this object's, so messages name the full location.
      auto child = BuildObject(childEntry, path, context, label, problem);
      if (!child) return false;
      object.AttachChild(std::move(child));
    }
  }
  return true;
}

// One missing object fails the whole document. A target that lacks the wanted component is not
// noticed here, because the callback returns nothing.
bool SceneLoader::ResolveReferences(const Objects& roots, FieldReadContext& context, Problem& problem) {
  for (auto& reference : context.References()) {
    GameObject* target = FindByPath(roots, reference.path);
    if (target == nullptr) {
      problem.message = "reference to '" + reference.path + "': no such object in the file";
      return false;
    }
    reference.resolve(target);
  }
  // Drops the callbacks, which still hold references to fields.
  context.References().clear();
  return true;
}

std::unique_ptr<GameObject> SceneLoader::Clone(const GameObject& original) {
  // Passing the original as its own root makes references within the subtree paths, which Build
  // resolves to the copies, and references leaving it ids, which lead back to the live objects.
  nlohmann::json document = {{"objects", {Serialize(original, original)}}};
  auto copies = Build("copy of " + original.Name(), document);
  return copies && copies->size() == 1 ? std::move(copies->front()) : nullptr;
}

// The recursion moves down through the objects while the root stays the same, so a reference
// between two distant branches is still written as a path from the top. Template use is not
// recorded; the objects are written out in full.
nlohmann::json SceneLoader::Serialize(const GameObject& object, const GameObject& root) {
  const Transform& transform = object.GetTransform();
  const FieldWriteContext context{&root};
  nlohmann::json entry = {
      {"name", object.Name()},
      {"active", object.IsActiveSelf()},
      {"layer", object.Layer()},
      {"position", FieldCodec<Vector3>::Write(transform.LocalPosition(), context)},
      {"rotation", FieldCodec<Vector3>::Write(transform.LocalEulerAngles(), context)},
      {"scale", FieldCodec<Vector3>::Write(transform.LocalScale(), context)},
  };
  nlohmann::json components = nlohmann::json::array();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    const ComponentType* type = ComponentRegistry::Instance().TypeOf(component);
    if (type == nullptr) {
      log::Warning("Copy of '" + root.Name() + "': a component of '" + object.Name() + "' has no registered type; not copied");
      continue;
    }
    nlohmann::json fields = {{"type", type->name}};
    // Written for behaviours only, since reading rejects the key on other components.
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) fields["enabled"] = behaviour->IsEnabled();
    for (const auto& field : type->fields) fields[field.name] = field.write(component, context);
    components.push_back(std::move(fields));
  }
  entry["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) children.push_back(Serialize(object.Child(i), root));
  entry["children"] = std::move(children);
  return entry;
}

}  // namespace engine
