#pragma once

#include "framework/ui/TavrinRecycleableBehaviour.h"

/// A poolable copy of a whole object: the template is its own scene object, children
/// and components included, and every copy is made from it by the engine. Copies are
/// placed beside the template (under the same parent) and start with its active flag,
/// so a template kept inactive gives idle copies that are neither updated nor drawn.
/// Handing a copy out switches its object on; taking it back switches it off.
class TavrinRecycleableObject : public TavrinRecycleableBehaviour {
 public:
  using TavrinRecycleableBehaviour::TavrinRecycleableBehaviour;

  static void DeclareFields(engine::FieldList<TavrinRecycleableObject>& fields);

  TavrinRecycleableBehaviour* Instantiate() override;
  void OnInitialized() override;
};
