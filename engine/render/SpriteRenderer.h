#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

struct Sprite;
class Painter;

/// Draws a sprite in the world at its object's transform, seen through the camera.
/// Sprites are drawn by sorting layer, then sorting order (lower first, so higher ones
/// cover them); sprites with equal keys keep the order in which they first appeared, so
/// the picture never flickers. The colour multiplies the picture; its alpha fades it.
class SpriteRenderer final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<SpriteRenderer>& fields);

  /// The sprite asset's name; an empty name draws nothing.
  const std::string& SpriteName() const { return _sprite; }
  void SetSprite(std::string name);
  /// The loaded sprite, or null when there is none or it is missing.
  const Sprite* GetSprite();

  Color GetColor() const { return _color; }
  void SetColor(Color color) {
    _color = color;
    _changed = true;
  }
  /// Mirrors the picture about its pivot, left to right.
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) {
    _flipX = flip;
    _changed = true;
  }
  int SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(int layer);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);

  /// Draws through the map from its parent's space (the world, for a root object) to
  /// pixels, the camera's included; the renderer calls this in order. A sprite whose
  /// picture, colour, transform and map are what they were last frame is drawn again
  /// from what it kept.
  void Draw(Painter& painter, const Affine2& parentToPixels);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;

  std::string _sprite;
  Color _color;
  bool _flipX = false;
  int _sortingLayer = 0;
  int _sortingOrder = 0;

  const Sprite* _loaded = nullptr;
  bool _spriteLoaded = false;
  // Breaks ties between equal sorting keys: the order of first appearance.
  std::uint64_t _serial = 0;
  // Whether the renderer is to move it to its new place in the drawing order.
  bool _reorderQueued = false;
  SpriteDrawing _drawing;
  // What the last drawing was made from: the setters mark a change.
  bool _changed = true;
  std::uint64_t _drawnTransformVersion = 0;
  Affine2 _drawnParentMap;
};

}  // namespace engine
