#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/CancelableEventArgs.h"

/// The base of every screen. Each screen lives in a UI scene of its own, named after its
/// controller class: "Scenes/UI/" followed by the class name without "Controller"
/// (`MainMenuController` lives in "Scenes/UI/MainMenu"), and that scene holds the one
/// controller component.
///
/// The class keeps a class-wide registry of the loaded controllers, one per class: a
/// controller registers itself when it is created (its scene has loaded) and switches its
/// object off, so a loaded screen starts hidden; showing and hiding switch the object on
/// and off. A shown controller receives the root's Escape signal (`OnEscapeButtonPressed`),
/// in the order the shown screens were last activated. The class-keyed operations
/// (`Show<T>`, `Hide<T>`, `TryGetController<T>`, ...) are how the window manager and the
/// screens reach each other; the forms by class name serve code that knows a screen only
/// by name (the window manager).
///
/// Each concrete class registers once, in its own source file:
///   `const bool registered = TavrinUIController::Register<MainMenuController>("MainMenuController");`
/// which also registers it as a component type for scene files.
///
/// Main thread only. Loading and the delayed showing need the scheduler object.
class TavrinUIController : public engine::Behaviour {
 public:
  static constexpr const char* SCENE_NAME_FORMAT = "Scenes/UI/{0}";

  using engine::Behaviour::Behaviour;

  template <typename T>
  static bool Register(std::string className) {
    static_assert(std::is_base_of_v<TavrinUIController, T>, "a screen derives from TavrinUIController");
    RegisterClass(typeid(T), className);
    return engine::RegisterComponent<T>(std::move(className));
  }
  /// The registered name of a class; empty for a class that was never registered.
  static const std::string& ClassName(std::type_index type);
  /// `SCENE_NAME_FORMAT` filled with the class name, every "Controller" in it removed.
  static std::string SceneName(std::string_view className);

  template <typename T>
  static bool IsControllerLoaded() {
    return IsControllerLoaded(ClassName(typeid(T)));
  }
  /// The registered controller of T, or null.
  template <typename T>
  static T* TryGetController() {
    return dynamic_cast<T*>(TryGetController(ClassName(typeid(T))));
  }
  /// Sets `controller` to the registered controller of T (or null). No value when one is
  /// registered; otherwise starts loading T's scene and gives whether the load started.
  template <typename T>
  static std::optional<bool> TryGetLoadController(T*& controller) {
    controller = TryGetController<T>();
    if (controller != nullptr) return std::nullopt;
    return LoadController<T>();
  }
  /// Starts loading T's scene additively; false when the load is refused (under way
  /// already, or cancelled by a `BeforeControllerLoaded` subscriber). It does not look at
  /// the registry: callers check first.
  template <typename T>
  static bool LoadController() {
    return LoadController(ClassName(typeid(T)));
  }
  /// Unloads T's scene at once; false when T is not loaded, when it is shown and
  /// `unloadEvenIfActive` is false, or when a `BeforeControllerUnloaded` subscriber
  /// cancels.
  template <typename T>
  static bool UnloadController(bool unloadEvenIfActive) {
    return UnloadController(ClassName(typeid(T)), unloadEvenIfActive);
  }
  /// Shows T's controller; when it is not loaded, loads its scene and shows it at the end
  /// of a frame once it is created. Only one class at a time waits to be shown that way:
  /// a later request for another class replaces it.
  template <typename T>
  static void Show() {
    ShowController(ClassName(typeid(T)));
  }
  /// Hides T's controller; a warning when it is not loaded.
  template <typename T>
  static void Hide() {
    HideController(ClassName(typeid(T)));
  }

  // The same by class name.
  static bool IsControllerLoaded(std::string_view className);
  static TavrinUIController* TryGetController(std::string_view className);
  static bool LoadController(std::string_view className);
  static bool UnloadController(std::string_view className, bool unloadEvenIfActive);
  static void ShowController(std::string_view className);
  static void HideController(std::string_view className);

  /// The controller's registered class name; empty until it is created, and for a class
  /// that was never registered.
  const std::string& Type() const { return _type; }

  /// Logs and switches the controller's object on.
  virtual void Show();
  /// Logs and switches the controller's object off.
  virtual void Hide();

  /// Raised before a scene load is started, with the class name; a subscriber cancels
  /// the load by setting `ShouldCancel`.
  static inline engine::Event<std::string_view, CancelableEventArgs&> BeforeControllerLoaded;
  /// Raised before a scene unload; cancelable in the same way.
  static inline engine::Event<std::string_view, CancelableEventArgs&> BeforeControllerUnloaded;
  /// A controller was created and registered.
  static inline engine::Event<TavrinUIController&> AfterControllerLoaded;
  /// A controller is being destroyed.
  static inline engine::Event<TavrinUIController&> AfterControllerUnloaded;
  static inline engine::Event<TavrinUIController&> OnControllerEnabled;
  static inline engine::Event<TavrinUIController&> OnControllerDisabled;

 protected:
  /// The reaction to the Escape signal while the screen is shown; nothing by default.
  virtual void OnEscapeButtonPressed() {}

  // Overrides call these first, unless the screen says otherwise.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void RegisterClass(std::type_index type, const std::string& className);

  std::string _type;
};
