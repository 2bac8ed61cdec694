#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/TavrinAutoResetGate.h"
#include "framework/ui/TavrinUIController.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class LumenholdTypewriter;
class TavrinLocalizer;

/// The screen the story speaks on ("Scenes/UI/Speech", the child window `Speech`): a
/// speech box, a full-screen text on black, and a full-screen darkness image in front of
/// the game. A conversation is a list of localization keys typed one after the other;
/// after each line it waits for the player to ask for the next, and when the list is
/// exhausted it hides and runs the end step of whoever started it. The same screen fades
/// the darkness for every transition of the story. While it is shown game input is off;
/// hiding it switches game input on again.
///
/// Main thread only; the next-line signal is only ever tested, never waited on.
class SpeechController final : public TavrinUIController {
 public:
  using Action = std::function<void()>;

  /// The usual fade time of the darkness, in seconds.
  static constexpr float DARKNESS_CHANGE_DURATION = 2.4f;
  static constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};

  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<SpeechController>& fields);

  engine::Ref<engine::GameObject> TypewriterHolder;
  engine::Ref<LumenholdTypewriter> Typewriter;
  engine::Ref<engine::GameObject> TypewriterFullscreenHolder;
  engine::Ref<LumenholdTypewriter> TypewriterFullscreen;
  engine::Ref<engine::Image> DarknessImage;
  std::vector<engine::Ref<TavrinLocalizer>> PressSpaceLocalizationText;

  /// Raised whenever a conversation has ended, before its end step.
  static inline engine::Event<> OnSpeechControllerActionsCompleted;
  /// Raised when a timed darkness fade has ended, after its continuation.
  static inline engine::Event<> OnDarknessChangeCompleted;

  /// The keys `prefix` + "1", "2", ... for as long as the texts have them ("_" is added
  /// to a prefix without it); the first missing number ends the list.
  static std::vector<std::string> GetConversationItems(std::string_view prefix);

  /// Shows the screen and types `items` in `color`, in the speech box or full-screen. A
  /// conversation still running is dropped with its end step. An empty list ends at once.
  void StartConversation(bool isFullscreen, engine::Color color, Action endCallback, std::vector<std::string> items);
  void StartConversation(bool isFullscreen, engine::Color color, std::vector<std::string> items);
  /// Hides the screen, raises `OnSpeechControllerActionsCompleted`, then runs the end step.
  void FinalizeConversation();
  /// Leaving the game: stops the darkness fade (its continuation never runs), drops the
  /// conversation and its end step, clears the darkness and hides the screen without
  /// raising an event. Game input is left as it is, for the one leaving to set.
  void CancelAll();

  /// Shows the screen and fades the darkness to `finalAlpha` over `durationSeconds` of
  /// scaled time; a fade to clear ends with the screen hidden. Then `callback`, and for a
  /// timed fade `OnDarknessChangeCompleted`. 0 seconds changes it at once. A change
  /// stops a fade still under way, whose continuation then never runs.
  void ChangeDarkness(float finalAlpha, float durationSeconds, Action callback = {});
  float DarknessAlpha() const;

  /// Whether a conversation is running, and whether its line is typed out and waits.
  bool IsTalking() const { return _isTalking; }
  bool IsLineWaiting() const;

  void Show() override;
  void Hide() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Shows the continue prompts only while a line waits for the player.
  void Update() override;
  void OnEscapeButtonPressed() override {}

 private:
  void OnTypewriterNextActionRequested();
  engine::Routine SpeechRoutine();
  LumenholdTypewriter* ActiveTypewriter() const;
  /// The screen and both holders off; game input untouched.
  void HideScreen();
  void ShowPrompts(bool shown);
  void StopDarknessChange();
  void EndDarknessChange(float finalAlpha, const Action& callback, bool timed);

  TavrinAutoResetGate _continueNextItemEvent;
  std::deque<std::string> _waitingSpeechItems;
  Action _conversationEndCallback;
  engine::TweenHandle _darknessTween;
  bool _isTalking = false;
  bool _isFullscreen = false;
};
