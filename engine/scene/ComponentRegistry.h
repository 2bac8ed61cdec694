#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Component;
class GameObject;

/// One field a component type shows to scene files.
struct FieldInfo {
  std::string name;
  /// Non-empty for asset references: the kind of asset the name must resolve to.
  std::string assetKind;
  std::function<bool(Component&, const nlohmann::json&, FieldReadContext&, std::string& error)> read;
  std::function<nlohmann::json(const Component&, const FieldWriteContext&)> write;
};

/// A method a scene file may name as an event target (a button's click).
struct MethodInfo {
  std::string name;
  std::function<void(Component&)> invoke;
};

struct ComponentType {
  std::string name;
  std::function<Component&(GameObject&)> add;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

/// The fields and methods of component type `T`, declared by `T::DeclareFields`.
template <typename T>
class FieldList {
 public:
  explicit FieldList(ComponentType& type) : _type(type) {}

  template <typename V>
  FieldList& Add(std::string name, V T::*member) {
    _type.fields.push_back({std::move(name), "",
                            [member](Component& component, const nlohmann::json& json, FieldReadContext& context, std::string& error) {
                              return FieldCodec<V>::Read(json, static_cast<T&>(component).*member, context, error);
                            },
                            [member](const Component& component, const FieldWriteContext& context) {
                              return FieldCodec<V>::Write(static_cast<const T&>(component).*member, context);
                            }});
    return *this;
  }

  /// An asset referred to by name; `kind` is the asset kind the content checker
  /// resolves it as ("sprite", "clip", "font", ...).
  FieldList& Asset(std::string name, std::string T::*member, std::string kind) {
    Add(std::move(name), member);
    _type.fields.back().assetKind = std::move(kind);
    return *this;
  }

  /// An enumeration written by its member names.
  template <typename E>
  FieldList& Enum(std::string name, E T::*member, std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, E>> table(names.begin(), names.end());
    _type.fields.push_back(
        {std::move(name), "",
         [member, table](Component& component, const nlohmann::json& json, FieldReadContext&, std::string& error) {
           if (json.is_string()) {
             for (const auto& [memberName, value] : table) {
               if (json.get<std::string>() == memberName) {
                 static_cast<T&>(component).*member = value;
                 return true;
               }
             }
           }
           error = "expected one of";
           for (const auto& entry : table) error += " " + entry.first;
           return false;
         },
         [member, table](const Component& component, const FieldWriteContext&) -> nlohmann::json {
           for (const auto& [memberName, value] : table) {
             if (static_cast<const T&>(component).*member == value) return memberName;
           }
           return nullptr;
         }});
    return *this;
  }

  FieldList& Method(std::string name, void (T::*method)()) {
    _type.methods.push_back({std::move(name), [method](Component& component) { (static_cast<T&>(component).*method)(); }});
    return *this;
  }

 private:
  ComponentType& _type;
};

/// Every component type that scene files can name.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  const ComponentType* Find(std::string_view name) const;
  /// The registered type of a live component, or null.
  const ComponentType* TypeOf(const Component& component) const;
  const std::vector<std::unique_ptr<ComponentType>>& Types() const { return _types; }

  template <typename T>
  bool Register(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->add = [](GameObject& object) -> Component& { return object.template AddComponent<T>(); };
    type->isInstance = [](const Component& component) { return typeid(component) == typeid(T); };
    if constexpr (requires(FieldList<T>& fields) { T::DeclareFields(fields); }) {
      FieldList<T> fields(*type);
      T::DeclareFields(fields);
    }
    _types.push_back(std::move(type));
    return true;
  }

 private:
  std::vector<std::unique_ptr<ComponentType>> _types;
};

/// Registers `T` under `name` from a static initialiser in `T`'s own source file:
/// `const bool registered = engine::RegisterComponent<SpriteRenderer>("SpriteRenderer");`
template <typename T>
bool RegisterComponent(std::string name) {
  return ComponentRegistry::Instance().Register<T>(std::move(name));
}

}  // namespace engine
