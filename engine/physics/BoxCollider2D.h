#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  using Collider2D::Collider2D;

  /// Width and height in world units, as set (the object's scale does not change it).
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size);

  static void DeclareFields(FieldList<BoxCollider2D>& fields);

 protected:
  b2Fixture* CreateFixture(b2Body& body) const override;
  Vector2 HalfExtents() const override { return _size * 0.5f; }

 private:
  Vector2 _size{100.0f, 100.0f};
};

}  // namespace engine
