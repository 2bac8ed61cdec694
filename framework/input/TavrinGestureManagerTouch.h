#pragma once

#include "engine/math/Vector2.h"
#include "framework/input/SwipeDirection.h"

/// What the gesture manager knows of one finger that is down. Positions are screen
/// pixels with the vertical axis up; times are the game clock (scaled seconds since the
/// start, as at the beginning of the frame).
struct TavrinGestureManagerTouch {
  engine::Vector2 StartPoint;
  /// Where the next movement is measured from: `StartPoint` at finger down, then the
  /// position of every drag begin and drag move.
  engine::Vector2 PrevPoint;
  /// The latest position; zero until the first frame after finger down.
  engine::Vector2 TouchPoint;
  /// `TouchPoint` - `PrevPoint`, recomputed every frame.
  engine::Vector2 DeltaMove;
  /// True from finger down; false at release, just before the record is dropped.
  bool IsTouchDown = false;
  /// True once a drag has begun.
  bool IsMoved = false;
  // Qualified: the field has the name of its type.
  ::SwipeDirection SwipeDirection{};
  /// Once true, releasing the finger gives no swipe.
  bool IsSwipeFailed = false;
  float StartTime = 0.0f;
  /// The drag begin or the last movement that went through the swipe check.
  float LastMoveTime = 0.0f;
};
