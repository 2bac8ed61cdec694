/*
 * Keeps one record per finger and turns the engine's touches into class-wide events. A touch that
 * begins opens a record; on later frames `Update` refreshes its position and passes it to `Track`,
 * or to `Release` when it lifts, after which the record is erased. `Track` fixes the direction and
 * notes whether a swipe is still possible, and `Release` uses both to choose between tap and
 * swipe. The instance pointer is set in `Awake` and cleared in `OnDestroy`.
 */
#include "framework/input/TavrinGestureManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinRunningEngine.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinGestureManager>("TavrinGestureManager");

// The one live manager; null once it is destroyed.
TavrinGestureManager*& Instance() {
  static TavrinGestureManager* instance = nullptr;
  return instance;
}

// A canceled touch counts as lifted, so it ends in the same events as a normal one.
bool IsReleased(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

}  // namespace

void TavrinGestureManager::DeclareFields(engine::FieldList<TavrinGestureManager>& fields) {
  fields.Enum("GestureDirection", &TavrinGestureManager::GestureDirection,
              {{"Vertical", GestureDirections::Vertical}, {"Horizontal", GestureDirections::Horizontal}});
}

void TavrinGestureManager::AdditionControl() {
  if (Instance() == nullptr) {
    engine::Engine* running = TavrinRunningEngine("TavrinGestureManager: AdditionControl");
    if (running == nullptr) return;
    running->CreateGameObject(OBJECT_NAME).AddComponent<TavrinGestureManager>();
  }
  // Read again because `Awake` sets the instance. This also reactivates an existing manager whose
  // object was switched off.
  if (Instance() != nullptr) Instance()->GetGameObject().SetActive(true);
}

void TavrinGestureManager::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    TavrinLogger::LogWarning("TavrinGestureManager: DUPLICATE GESTURE MANAGER; MIGHT NEED CHECKING!");
    // This destroys the object that owns this component, so nothing may touch the component
    // afterwards.
    GetEngine().DestroyImmediate(GetGameObject());
    return;
  }
  Instance() = this;
  GetEngine().DontDestroyOnLoad(GetGameObject());
  if (PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile)) {
    GetEngine().GetInput().SetMouseAsTouch(true);
  }
}

void TavrinGestureManager::OnDestroy() {
  // The test keeps a destroyed duplicate from clearing the pointer to the live manager.
  if (Instance() == this) Instance() = nullptr;
}

void TavrinGestureManager::Update() {
  const engine::Input& input = GetEngine().GetInput();
  const auto now = static_cast<float>(GetEngine().GetTime().TimeSinceStart());
  for (std::size_t i = 0; i < input.TouchCount(); ++i) {
    const engine::Touch& platformTouch = input.GetTouch(i);
    const auto record = _touchDatum.find(platformTouch.fingerId);
    if (record != _touchDatum.end()) {
      TavrinGestureManagerTouch& touch = record->second;
      touch.TouchPoint = platformTouch.position;
      // Measured from `PrevPoint`, which moves on only when `Track` handles a movement.
      touch.DeltaMove = touch.TouchPoint - touch.PrevPoint;
      if (IsReleased(platformTouch.phase)) {
        // The engine lists a lifted finger only in the frame it lifts, so the pass goes
        // on: a second finger lifted in this frame is released too, never left held.
        Release(platformTouch.fingerId, touch, now);
        // `touch` refers into this record, so erasing must wait until `Release` is done, and the
        // `continue` keeps the reference from being used again.
        _touchDatum.erase(record);
        continue;
      }
      Track(platformTouch.fingerId, touch, now);
    } else if (platformTouch.phase == engine::TouchPhase::Began) {
      TavrinGestureManagerTouch& touch = _touchDatum[platformTouch.fingerId];
      touch.StartTime = now;
      touch.StartPoint = touch.PrevPoint = platformTouch.position;
      touch.IsTouchDown = true;
      FireOnFingerDownEvent(platformTouch.fingerId, touch.StartPoint);
    }
    // Any other touch began before this manager saw it: it is left alone until it lifts.
  }
}

void TavrinGestureManager::Track(int fingerId, TavrinGestureManagerTouch& touch, float now) {
  const float moved = touch.DeltaMove.SquaredLength();
  // Compares squared lengths: a step of (6, 2) gives 40 and begins a drag, while (6, 1) gives 37
  // and does not.
  if (!touch.IsMoved && moved >= DRAG_BEGIN_SQUARED_LENGTH) {
    if (GestureDirection == GestureDirections::Horizontal) {
      touch.SwipeDirection = touch.DeltaMove.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    } else {
      // Only the chosen axis counts: on the vertical one a step of (6, -2) is Down although it is
      // mostly sideways, and a step with y = 0 is Down as well.
      touch.SwipeDirection = touch.DeltaMove.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    }
    touch.LastMoveTime = now;
    FireOnDragBeginEvent(fingerId, touch.TouchPoint, touch.StartPoint);
    // Set after the event, so a drag begin handler that looks at `Touches` still finds `IsMoved`
    // false, though the direction is already fixed.
    touch.IsMoved = true;
    touch.PrevPoint = touch.TouchPoint;
    return;
  }
  // A resting finger leaves `LastMoveTime` alone, which lets the length of the pause be measured.
  if (moved <= 0.0f) return;
  if (!touch.IsSwipeFailed) {
    if (IsSwipeBroken(touch, now)) touch.IsSwipeFailed = true;
    // Must follow the check, which needs the time of the previous movement: after moves at 2.0 and
    // 3.5 seconds the gap is 1.5, over the limit. Once failed, a swipe stays failed for that
    // touch, while drag moves go on.
    touch.LastMoveTime = now;
  }
  FireOnDragMoveEvent(fingerId, touch.TouchPoint, touch.DeltaMove);
  touch.PrevPoint = touch.TouchPoint;
}

bool TavrinGestureManager::IsSwipeBroken(const TavrinGestureManagerTouch& touch, float now) const {
  if (now - touch.LastMoveTime > SWIPE_PAUSE_SECONDS) return true;
  // Only a movement back along the classification axis breaks a swipe.
  const engine::Vector2 delta = touch.DeltaMove;
  if (GestureDirection == GestureDirections::Horizontal) {
    return (touch.SwipeDirection == SwipeDirection::Left && delta.x > 0.0f) ||
           (touch.SwipeDirection == SwipeDirection::Right && delta.x < 0.0f);
  }
  return (touch.SwipeDirection == SwipeDirection::Down && delta.y > 0.0f) ||
         (touch.SwipeDirection == SwipeDirection::Up && delta.y < 0.0f);
}

// The order of events is drag end, swipe if there is one, then finger up; without a drag it is
// tap, then finger up.
void TavrinGestureManager::Release(int fingerId, TavrinGestureManagerTouch& touch, float now) {
  touch.IsTouchDown = false;
  if (touch.IsMoved) {
    FireOnDragEndEvent(fingerId, touch.TouchPoint);
    // The pause is tested again here because a finger that rests and then lifts without moving
    // never reaches `IsSwipeBroken`.
    if (!touch.IsSwipeFailed && now - touch.LastMoveTime <= SWIPE_PAUSE_SECONDS) {
      // No time passes while the game is paused: no speed rather than an infinite one.
      const float elapsed = now - touch.StartTime;
      // From x = 100 to x = 400 in 0.5 seconds gives 600; a leftward movement gives a negative
      // value.
      const float velocity = elapsed > 0.0f ? (touch.TouchPoint.x - touch.StartPoint.x) / elapsed : 0.0f;
      FireOnSwipeEvent(fingerId, touch.StartPoint, touch.SwipeDirection, velocity);
    }
  } else {
    FireOnTapEvent(fingerId, touch.StartPoint);
  }
  FireOnFingerUpEvent(fingerId, touch.TouchPoint);
}
