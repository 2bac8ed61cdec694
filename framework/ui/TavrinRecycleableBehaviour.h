#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

/// The base of every poolable component (`TavrinRecycler`). The component sits on a
/// scene object of its own; handing it out and taking it back switch that object on and
/// off as the concrete class or the caller decides, but taking it back always switches
/// it off.
class TavrinRecycleableBehaviour : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  /// A handed-out object whose scene object becomes inactive returns to its pool by itself.
  bool RecycleWhenDisabled = false;
  /// Copies the recycler's loading makes of this template in advance, one per frame.
  int CountToInitialize = 0;
  /// The configured growth step; a pool that runs dry grows by one copy at a time all the same.
  int CountToExpand = 0;

  /// Called on a template: a new copy of it, a component of the same concrete class on a
  /// new scene object; null, with a log line, when no copy could be made.
  virtual TavrinRecycleableBehaviour* Instantiate() = 0;
  /// Called when the object is handed out; the base marks it as handed out.
  virtual void OnInitialized() { IsActive = true; }
  /// Called when the object is taken back; the base marks it as idle.
  virtual void OnRecycled() { IsActive = false; }

  /// The three fields above, by their names, for a concrete class's `DeclareFields`.
  template <typename T>
  static void DeclareRecycleFields(engine::FieldList<T>& fields) {
    fields.Add("RecycleWhenDisabled", static_cast<bool T::*>(&TavrinRecycleableBehaviour::RecycleWhenDisabled))
        .Add("CountToInitialize", static_cast<int T::*>(&TavrinRecycleableBehaviour::CountToInitialize))
        .Add("CountToExpand", static_cast<int T::*>(&TavrinRecycleableBehaviour::CountToExpand));
  }

 protected:
  /// Recycles a handed-out object with `RecycleWhenDisabled` set.
  void OnDisable() override;

  /// True while the object is handed out.
  bool IsActive = false;
};
