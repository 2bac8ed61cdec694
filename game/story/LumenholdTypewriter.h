#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "framework/ui/TavrinTypewriter.h"

namespace engine {
class InputPlayer;
}

/// The speech screen's typewriter: it types on real time, twice as fast while "Talk" is
/// held, can size its label to the whole line so a centred line grows from its final
/// left edge, and asks for the next line (`OnNextActionRequested`) when the player taps,
/// clicks or presses "Talk" once the line is complete. Nothing advances while the pause
/// screen is open.
class LumenholdTypewriter final : public TavrinTypewriter {
 public:
  using TavrinTypewriter::TavrinTypewriter;
  static void DeclareFields(engine::FieldList<LumenholdTypewriter>& fields);

  /// Ask for the next line as soon as one is complete.
  bool AutomaticallyProceedToNext = false;
  /// Size the label to the whole line's width before typing it (at most its width as
  /// made, so a longer line wraps), so that a centred label's line grows from its final
  /// left edge.
  bool CenterOnScreen = false;

  /// Raised when the next line is wanted.
  engine::Event<> OnNextActionRequested;

  void SetColor(engine::Color color);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  engine::RoutineHandle StartTypewriter() override;

 private:
  engine::Routine TypeOnRealTime();
  double LetterDelaySeconds() const;
  void FitWidthToLine();
  void OnFingerDown(int fingerId, engine::Vector2 position);
  void OnFingerUp(int fingerId, engine::Vector2 position);

  engine::InputPlayer* _input = nullptr;
  bool _isTouchAvailable = false;
  // The label's width as made, the most `CenterOnScreen` gives it.
  float _authoredWidth = 0.0f;
};
