/*
 * Maps between world units, frame pixels and screen points for an orthographic view. WorldToPixels
 * is the base: WorldToScreenPoint applies it and ScreenToWorldPoint its inverse, and both flip y
 * because screen points count up from the bottom. The renderer knows the camera only while it is
 * enabled, and its output size is read afresh on each call.
 */
#include "engine/render/Camera.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<Camera>("Camera");
}  // namespace

void Camera::DeclareFields(FieldList<Camera>& fields) {
  fields.Add("orthographicSize", &Camera::_orthographicSize).Add("backgroundColor", &Camera::_backgroundColor);
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negated comparison so that NaN is refused too. WorldToPixels divides by this
  // size.
  if (!(size > 0.0f)) {
    log::Warning("Camera '" + GetGameObject().Name() + "': orthographic size " + std::to_string(size) + " refused");
    return;
  }
  _orthographicSize = size;
}

void Camera::OnEnable() { GetEngine().GetRenderer().AddCamera(*this); }

void Camera::OnDisable() { GetEngine().GetRenderer().RemoveCamera(*this); }

float Camera::Aspect() const {
  const FrameSize size = GetEngine().GetRenderer().OutputSize();
  if (size.width <= 0 || size.height <= 0) return 16.0f / 9.0f;
  return static_cast<float>(size.width) / static_cast<float>(size.height);
}

Vector2 Camera::VisibleSize() const { return {2.0f * _orthographicSize * Aspect(), 2.0f * _orthographicSize}; }

Affine2 Camera::WorldToPixels() const {
  const FrameSize size = GetEngine().GetRenderer().OutputSize();
  // With a frame of 1280x720 and size 5 a unit is 72 pixels. For a camera at the origin, world (1,
  // 1) then lands on pixel (712, 288), right of and above the centre (640, 360).
  const float pixelsPerUnit = static_cast<float>(size.height) / (2.0f * _orthographicSize);
  const Vector3 position = GetTransform().Position();
  Affine2 map;
  map.a = pixelsPerUnit;
  map.d = -pixelsPerUnit;
  map.tx = static_cast<float>(size.width) * 0.5f - position.x * pixelsPerUnit;
  map.ty = static_cast<float>(size.height) * 0.5f + position.y * pixelsPerUnit;
  return map;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 pixels = WorldToPixels().Apply(world.XY());
  // Pixel row 288 of a 720 pixel high frame becomes screen height 432.
  return {pixels.x, static_cast<float>(GetEngine().GetRenderer().OutputSize().height) - pixels.y};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  const float height = static_cast<float>(GetEngine().GetRenderer().OutputSize().height);
  return Vector3(WorldToPixels().Inverse().Apply({screen.x, height - screen.y}), 0.0f);
}

}  // namespace engine
