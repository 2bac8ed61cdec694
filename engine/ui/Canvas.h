#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// The root of a UI: everything below it is drawn over the world, in hierarchy order
/// (later siblings and children cover earlier ones). Canvases are drawn by sorting
/// order, lower first. A canvas spans the whole frame and is `referenceHeight` units
/// high whatever the frame's size, so a layout made for 1920x1080 fills any screen and
/// a wider screen shows more at the sides. A canvas below another canvas is part of it.
class Canvas final : public Behaviour {
 public:
  static constexpr float DEFAULT_REFERENCE_HEIGHT = 1080.0f;
  /// The layouts are made for 1920 x 1080.
  static constexpr float REFERENCE_ASPECT = 16.0f / 9.0f;

  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<Canvas>& fields);

  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  float ReferenceHeight() const { return _referenceHeight; }
  /// Frame pixels per canvas unit.
  float ScaleFactor() const;
  /// Whether no canvas is above it.
  bool IsRoot() const;
  /// Ties between equal sorting orders: the order in which canvases first appeared.
  std::uint64_t Serial() const { return _serial; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;

  int _sortingOrder = 0;
  float _referenceHeight = DEFAULT_REFERENCE_HEIGHT;
  std::uint64_t _serial = 0;
};

}  // namespace engine
