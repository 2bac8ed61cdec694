#pragma once

#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/input/GestureDirections.h"
#include "framework/input/SwipeDirection.h"
#include "framework/input/TavrinGestureManagerTouch.h"
#include "framework/input/TavrinOnDemandEvent.h"

/// Turns the engine's touches into per-finger gestures: finger down and up, tap, drag
/// begin, drag move, drag end and swipe. It reads touches only, never the mouse; when the
/// current platform is a phone it switches the engine's mouse-as-touch on, so a desktop
/// run as the phone build ("--platform android") drives it with the mouse as one finger.
///
/// One live manager at a time, on its own object that survives scene changes: a second
/// one logs a warning and destroys its object at once. The manager is made on demand, on
/// an object named "_TavrinGestureManager", by a subscription through an on-demand event
/// (`OnTap`, ...) or by `AdditionControl`. The subscriber lists are class-wide: each is
/// reached through a plain event (`OnTapEvent`, which only subscribes) and an on-demand
/// one (`OnTap`); a handler added through one may be removed through the other.
///
/// Positions are screen pixels with the vertical axis up; times are the game clock.
/// Handlers run synchronously, in subscription order, inside the manager's `Update`.
class TavrinGestureManager final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  static constexpr const char* OBJECT_NAME = "_TavrinGestureManager";
  /// A drag begins in a frame whose movement since `PrevPoint` has at least this squared
  /// length (about 6.32 pixels).
  static constexpr float DRAG_BEGIN_SQUARED_LENGTH = 40.0f;
  /// A dragged finger that pauses longer than this gives no swipe.
  static constexpr float SWIPE_PAUSE_SECONDS = 1.0f;

  /// The axis along which drags are classified.
  GestureDirections GestureDirection = GestureDirections::Vertical;

  // fingerId, fingerPos
  static inline engine::Event<int, engine::Vector2> OnFingerDownEvent;
  static inline engine::Event<int, engine::Vector2> OnFingerUpEvent;
  static inline engine::Event<int, engine::Vector2> OnTapEvent;
  // fingerId, fingerPos, startPos
  static inline engine::Event<int, engine::Vector2, engine::Vector2> OnDragBeginEvent;
  // fingerId, fingerPos, delta
  static inline engine::Event<int, engine::Vector2, engine::Vector2> OnDragMoveEvent;
  // fingerId, fingerPos
  static inline engine::Event<int, engine::Vector2> OnDragEndEvent;
  // fingerId, startPos, direction, velocity (horizontal pixels per second)
  static inline engine::Event<int, engine::Vector2, SwipeDirection, float> OnSwipeEvent;

  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2> OnFingerDown{OnFingerDownEvent};
  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2> OnFingerUp{OnFingerUpEvent};
  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2> OnTap{OnTapEvent};
  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2, engine::Vector2> OnDragBegin{
      OnDragBeginEvent};
  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2, engine::Vector2> OnDragMove{
      OnDragMoveEvent};
  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2> OnDragEnd{OnDragEndEvent};
  static inline TavrinOnDemandEvent<TavrinGestureManager, int, engine::Vector2, SwipeDirection, float> OnSwipe{
      OnSwipeEvent};

  /// Makes a manager on a new object "_TavrinGestureManager" when no live one exists
  /// (in the engine that runs the scheduler object), then makes the live one's object
  /// active.
  static void AdditionControl();

  static void FireOnTapEvent(int fingerId, engine::Vector2 fingerPos) { OnTapEvent.Raise(fingerId, fingerPos); }
  static void FireOnFingerDownEvent(int fingerId, engine::Vector2 fingerPos) { OnFingerDownEvent.Raise(fingerId, fingerPos); }
  static void FireOnFingerUpEvent(int fingerId, engine::Vector2 fingerPos) { OnFingerUpEvent.Raise(fingerId, fingerPos); }
  static void FireOnDragBeginEvent(int fingerId, engine::Vector2 fingerPos, engine::Vector2 startPos) {
    OnDragBeginEvent.Raise(fingerId, fingerPos, startPos);
  }
  static void FireOnDragMoveEvent(int fingerId, engine::Vector2 fingerPos, engine::Vector2 delta) {
    OnDragMoveEvent.Raise(fingerId, fingerPos, delta);
  }
  static void FireOnDragEndEvent(int fingerId, engine::Vector2 fingerPos) { OnDragEndEvent.Raise(fingerId, fingerPos); }
  static void FireOnSwipeEvent(int fingerId, engine::Vector2 startPos, SwipeDirection direction, float velocity) {
    OnSwipeEvent.Raise(fingerId, startPos, direction, velocity);
  }

  /// The fingers that are down, by finger id.
  const std::unordered_map<int, TavrinGestureManagerTouch>& Touches() const { return _touchDatum; }

  static void DeclareFields(engine::FieldList<TavrinGestureManager>& fields);

 protected:
  /// The creation step: the first live manager becomes the instance, a later one goes.
  void Awake() override;
  /// One pass over the frame's touches in the engine's order.
  void Update() override;
  void OnDestroy() override;

 private:
  void Track(int fingerId, TavrinGestureManagerTouch& touch, float now);
  bool IsSwipeBroken(const TavrinGestureManagerTouch& touch, float now) const;
  void Release(int fingerId, TavrinGestureManagerTouch& touch, float now);

  std::unordered_map<int, TavrinGestureManagerTouch> _touchDatum;
};
