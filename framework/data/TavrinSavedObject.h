#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/data/TSC.h"

/// Marks an object as holding a saved value: the container category and the key it is
/// kept under, set in scene files. It has no behaviour of its own.
class TavrinSavedObject final : public engine::Component {
 public:
  using engine::Component::Component;

  static void DeclareFields(engine::FieldList<TavrinSavedObject>& fields);

  TSC SaveContaier = TSC::Settings;
  std::string Key;
  bool HasValue = false;
};
