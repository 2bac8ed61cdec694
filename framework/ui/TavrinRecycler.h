#pragma once

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/ui/TavrinRecycleableBehaviour.h"

/// Pools of ready-made copies of poolable templates: objects that come and go during play
/// are taken from a pool and handed back instead of being created and destroyed.
///
/// One recycler component, on an object that lives for the whole run, owns the loading;
/// the pools and events are class-wide. Loading (`LoadAssets`, once per run; the window
/// manager starts it when the UI scenes are preloaded) waits for the end of the frame,
/// then takes the templates of `InitializationList` in order: each is registered under its
/// concrete class with an empty pool, gets `CountToInitialize` copies, one per frame
/// (each followed by an end-of-frame wait), and `OnAssetPackLoaded`; at the end comes
/// `OnAllAssetsLoaded`.
///
/// Pools are first-in-first-out and keyed by exact class: a request for a base class of a
/// template's class finds nothing. The recycler never destroys a pooled object; one that
/// someone else destroyed is dropped from its pool. The state belongs to the run of the
/// live recycler: when that recycler is destroyed, the pools forget their objects (without
/// destroying them) and a later recycler starts afresh.
///
/// Main thread only.
class TavrinRecycler final : public engine::Behaviour {
 public:
  static constexpr const char* VERSION = "1.0.0";

  using engine::Behaviour::Behaviour;

  /// Start loading as soon as the recycler is created.
  bool InitializeOnAwake = false;
  /// The templates to pool, in order; empty entries are skipped.
  std::vector<engine::Ref<TavrinRecycleableBehaviour>> InitializationList;

  static void DeclareFields(engine::FieldList<TavrinRecycler>& fields);

  /// Starts the loading routine on the live recycler; a second call in the run is
  /// refused with an error line.
  static void LoadAssets();
  /// Hands out an idle object of exactly class T, making one when the pool is empty;
  /// null, with an error line, when T has no template.
  template <typename T>
  static T* GetRecycleableObject() {
    static_assert(std::is_base_of_v<TavrinRecycleableBehaviour, T>, "pools hold poolable components");
    // The pool of T holds objects of exactly that class.
    return static_cast<T*>(GetRecycleableObject(typeid(T)));
  }
  static TavrinRecycleableBehaviour* GetRecycleableObject(std::type_index type);
  /// Takes a handed-out object back: `OnRecycled`, its object switched off, the back of
  /// its class's pool. An object that is idle already stays where it is.
  static void RecycleObject(TavrinRecycleableBehaviour& object);
  /// Makes one copy of the class's template and puts it, as made, at the back of its pool.
  static void InstantiateRecycleableObject(std::type_index type);

  /// After all copies of one template are made: the template's object name.
  static inline engine::Event<std::string_view> OnAssetPackLoaded;
  /// Once, when the whole initialization list is processed.
  static inline engine::Event<> OnAllAssetsLoaded;
  static inline engine::Event<TavrinRecycleableBehaviour&> OnRecycleableObjectActivated;
  static inline engine::Event<TavrinRecycleableBehaviour&> OnRecycleableObjectDeactivated;
  static inline engine::Event<TavrinRecycleableBehaviour&> OnRecycleableObjectInstantiated;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadingRoutine();
};
