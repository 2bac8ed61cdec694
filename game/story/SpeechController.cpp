/*
 * Plays conversations line by line through one of two typewriters and fades a darkness image, with
 * game input switched off when either begins. StartConversation fills a queue of localization keys
 * and starts a routine, which writes a line and then waits for the event that a typewriter's
 * request sets. Once the queue is empty, FinalizeConversation hides the screen and runs the end
 * step. Darkness changes run beside this and share Show and Hide with it.
 */
#include "game/story/SpeechController.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TLoc.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinLocalizer.h"
#include "game/story/InputManager.h"
#include "game/story/LumenholdTypewriter.h"

namespace {

const bool registered = TavrinUIController::Register<SpeechController>("SpeechController");

constexpr const char* PROMPT_ON_PHONES = "Speech_Tap_To_Continue";
constexpr const char* PROMPT_ELSEWHERE = "Speech_Press_Space";

}  // namespace

void SpeechController::DeclareFields(engine::FieldList<SpeechController>& fields) {
  using T = SpeechController;
  fields.Add("TypewriterHolder", &T::TypewriterHolder)
      .Add("Typewriter", &T::Typewriter)
      .Add("TypewriterFullscreenHolder", &T::TypewriterFullscreenHolder)
      .Add("TypewriterFullscreen", &T::TypewriterFullscreen)
      .Add("DarknessImage", &T::DarknessImage)
      .Add("PressSpaceLocalizationText", &T::PressSpaceLocalizationText);
}

// Counts up from 1 and stops at the first key without a translation, so a gap ends the list: with
// Mirror_1, Mirror_2 and Mirror_4 present, both "Mirror" and "Mirror_" give the first two. No
// match gives an empty list. The translations found are discarded; only the keys are returned.
std::vector<std::string> SpeechController::GetConversationItems(std::string_view prefix) {
  std::string stem(prefix);
  if (!stem.ends_with('_')) stem += '_';
  std::vector<std::string> items;
  std::string text;
  for (int number = 1;; ++number) {
    std::string key = stem + std::to_string(number);
    if (!TavrinLocalizationManager::TryGet(key, text)) break;
    items.push_back(std::move(key));
  }
  return items;
}

void SpeechController::Awake() {
  TavrinUIController::Awake();
  GetEngine().DontDestroyOnLoad(GetGameObject());
  const bool onPhone = PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile);
  for (const engine::Ref<TavrinLocalizer>& prompt : PressSpaceLocalizationText) {
    if (!prompt) continue;
    prompt->Term = onPhone ? PROMPT_ON_PHONES : PROMPT_ELSEWHERE;
    prompt->UpdateLabel();
  }
}

void SpeechController::OnEnable() {
  TavrinUIController::OnEnable();
  for (const engine::Ref<LumenholdTypewriter>& typewriter : {Typewriter, TypewriterFullscreen}) {
    if (typewriter) typewriter->OnNextActionRequested.Subscribe(this, &SpeechController::OnTypewriterNextActionRequested);
  }
}

void SpeechController::OnDisable() {
  TavrinUIController::OnDisable();
  for (const engine::Ref<LumenholdTypewriter>& typewriter : {Typewriter, TypewriterFullscreen}) {
    // Undoes the subscription made in OnEnable, which would otherwise be added again each time the
    // screen is enabled.
    if (typewriter) typewriter->OnNextActionRequested.Unsubscribe(this);
  }
}

void SpeechController::Update() { ShowPrompts(IsLineWaiting()); }

void SpeechController::ShowPrompts(bool shown) {
  for (const engine::Ref<TavrinLocalizer>& prompt : PressSpaceLocalizationText) {
    if (prompt) prompt->GetGameObject().SetActive(shown);
  }
}

void SpeechController::Show() {
  TavrinUIController::Show();
  InputManager::SetIsGameInputEnabled(false);
}

void SpeechController::Hide() {
  HideScreen();
  InputManager::SetIsGameInputEnabled(true);
}

// Unlike Hide, this leaves the game input switch alone, so CancelAll can clear the screen without
// giving control back.
void SpeechController::HideScreen() {
  TavrinUIController::Hide();
  if (TypewriterHolder) TypewriterHolder->SetActive(false);
  if (TypewriterFullscreenHolder) TypewriterFullscreenHolder->SetActive(false);
}

void SpeechController::OnTypewriterNextActionRequested() { _continueNextItemEvent.Set(); }

LumenholdTypewriter* SpeechController::ActiveTypewriter() const {
  return _isFullscreen ? TypewriterFullscreen.Get() : Typewriter.Get();
}

bool SpeechController::IsLineWaiting() const {
  const LumenholdTypewriter* typewriter = ActiveTypewriter();
  return _isTalking && typewriter != nullptr && typewriter->IsCompleted();
}

void SpeechController::StartConversation(bool isFullscreen, engine::Color color, std::vector<std::string> items) {
  StartConversation(isFullscreen, color, {}, std::move(items));
}

void SpeechController::StartConversation(bool isFullscreen, engine::Color color, Action endCallback,
                                         std::vector<std::string> items) {
  Show();
  // The speech routine is the only one this screen hosts: a conversation still running
  // ends here, and its end step with it.
  StopAllRoutines();
  _waitingSpeechItems.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  _conversationEndCallback = std::move(endCallback);
  // A request meant for a line of the conversation before is none for this one.
  _continueNextItemEvent.TryWait();
  // Must be set before ActiveTypewriter is asked below, since that chooses by this flag.
  _isFullscreen = isFullscreen;
  _isTalking = true;
  // Shown again by the next frame's step once the first line waits; a conversation
  // started during the steps would otherwise show the last one's prompt for a frame.
  ShowPrompts(false);
  if (TypewriterHolder) TypewriterHolder->SetActive(!isFullscreen);
  if (TypewriterFullscreenHolder) TypewriterFullscreenHolder->SetActive(isFullscreen);
  for (const engine::Ref<LumenholdTypewriter>& typewriter : {Typewriter, TypewriterFullscreen}) {
    if (typewriter) typewriter->SetColor(color);
  }
  if (ActiveTypewriter() == nullptr && !_waitingSpeechItems.empty()) {
    // Nothing could ever ask for the next line: the conversation ends at once.
    TavrinLogger::LogError("SpeechController: StartConversation: {0} has no {1} typewriter; '{2}' is not said!",
                           GetGameObject().Name(), isFullscreen ? "full-screen" : "speech box",
                           _waitingSpeechItems.front());
    // The routine still starts and, finding the queue empty, goes straight to
    // FinalizeConversation, so the end callback runs and input is asked for again.
    _waitingSpeechItems.clear();
  }
  StartRoutine(SpeechRoutine());
}

engine::Routine SpeechController::SpeechRoutine() {
  while (!_waitingSpeechItems.empty()) {
    const std::string key = std::move(_waitingSpeechItems.front());
    _waitingSpeechItems.pop_front();
    LumenholdTypewriter* typewriter = ActiveTypewriter();
    // The typewriter may have gone since the last line; leaving the loop still reaches the end
    // step.
    if (typewriter == nullptr) break;
    typewriter->Write(TLoc::Get(key));
    while (!_continueNextItemEvent.TryWait()) co_await engine::EndOfFrame();
  }
  // Hiding ends this routine once it returns; the end step may start the next one.
  FinalizeConversation();
}

void SpeechController::FinalizeConversation() {
  _isTalking = false;
  _waitingSpeechItems.clear();
  // Hiding comes before the event and the end step, because either may start a new conversation
  // whose Show this Hide would otherwise undo.
  Hide();
  OnSpeechControllerActionsCompleted.Raise();
  // The member is emptied before the call, so an end step that starts another conversation can
  // store its own callback there without it being wiped afterwards.
  if (const Action endStep = std::exchange(_conversationEndCallback, {})) endStep();
}

// Ends both the conversation and the fade without running their callbacks or raising the
// completion events.
void SpeechController::CancelAll() {
  StopDarknessChange();
  _isTalking = false;
  _waitingSpeechItems.clear();
  _conversationEndCallback = {};
  _continueNextItemEvent.TryWait();
  if (engine::Image* darkness = DarknessImage.Get()) darkness->SetAlpha(0.0f);
  HideScreen();
}

float SpeechController::DarknessAlpha() const {
  const engine::Image* darkness = DarknessImage.Get();
  return darkness != nullptr ? darkness->Alpha() : 0.0f;
}

void SpeechController::ChangeDarkness(float finalAlpha, float durationSeconds, Action callback) {
  Show();
  // A fade still under way gives way to this change; its continuation is dropped.
  StopDarknessChange();
  engine::Image* darkness = DarknessImage.Get();
  if (darkness == nullptr) {
    TavrinLogger::LogError("SpeechController: ChangeDarkness: {0} has no darkness image; it changes at once!",
                           GetGameObject().Name());
    // Without an image the callback still runs, so a story step waiting on the fade goes on; the
    // event is raised only if a duration was asked for.
    EndDarknessChange(finalAlpha, callback, durationSeconds > 0.0f);
    return;
  }
  // A duration of 0 or less finishes inside this call: the callback runs before it returns and
  // OnDarknessChangeCompleted is not raised.
  if (durationSeconds <= 0.0f) {
    darkness->SetAlpha(finalAlpha);
    EndDarknessChange(finalAlpha, callback, false);
    return;
  }
  const engine::Ref<SpeechController> self(this);
  _darknessTween = engine::TweenAlpha(
      *darkness, finalAlpha, durationSeconds,
      engine::TweenSettings(engine::Ease::OutQuad, false, [self, finalAlpha, callback = std::move(callback)] {
        if (!self) return;
        // Cleared before the end step, because the callback may start another fade; clearing
        // afterwards would lose that fade's handle and StopDarknessChange could not end it.
        self->_darknessTween = {};
        self->EndDarknessChange(finalAlpha, callback, true);
      }));
}

void SpeechController::StopDarknessChange() {
  if (_darknessTween) GetEngine().GetTweens().Kill(std::exchange(_darknessTween, {}));
}

void SpeechController::EndDarknessChange(float finalAlpha, const Action& callback, bool timed) {
  // A change to 0 takes the screen away and asks for input back; a change to 1 leaves the screen
  // up and input off for whatever follows. Hide runs before the callback so that a screen the
  // callback shows stays visible.
  if (finalAlpha <= 0.0f) Hide();
  if (callback) callback();
  if (timed) OnDarknessChangeCompleted.Raise();
}
