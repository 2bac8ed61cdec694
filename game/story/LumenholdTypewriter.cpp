#include "game/story/LumenholdTypewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GamePlatform.h"
#include "framework/input/TavrinGestureManager.h"
#include "framework/ui/TavrinSceneManager.h"
#include "game/story/InputManager.h"

namespace {

const bool registered = engine::RegisterComponent<LumenholdTypewriter>("LumenholdTypewriter");

bool IsPauseOpen() { return TavrinSceneManager::ActiveChildWindow() == TavrinChildWindows::Pause; }

}  // namespace

void LumenholdTypewriter::DeclareFields(engine::FieldList<LumenholdTypewriter>& fields) {
  using T = LumenholdTypewriter;
  fields.Add("LettersPerSecond", static_cast<int T::*>(&TavrinTypewriter::LettersPerSecond))
      .Add("Text", static_cast<std::string T::*>(&TavrinTypewriter::Text))
      .Add("AutomaticallyProceedToNext", &T::AutomaticallyProceedToNext)
      .Add("CenterOnScreen", &T::CenterOnScreen);
}

void LumenholdTypewriter::Awake() {
  TavrinTypewriter::Awake();
  _input = GetEngine().GetInput().FindPlayer(InputManager::PLAYER_NAME);
  if (const auto* rect = GetComponent<engine::RectTransform>()) _authoredWidth = rect->GetRect().width;
  if (PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile)) {
    TavrinGestureManager::OnFingerDown.Subscribe(this, &LumenholdTypewriter::OnFingerDown);
    TavrinGestureManager::OnFingerUp.Subscribe(this, &LumenholdTypewriter::OnFingerUp);
  }
}

void LumenholdTypewriter::OnEnable() {
  // The speech screen writes every line itself: nothing is written by becoming active.
  if (engine::Text* label = Label()) label->SetText({});
}

void LumenholdTypewriter::OnDestroy() {
  TavrinGestureManager::OnFingerDown.Unsubscribe(this);
  TavrinGestureManager::OnFingerUp.Unsubscribe(this);
}

void LumenholdTypewriter::SetColor(engine::Color color) {
  // Also before the first activation, when the base has not taken its label yet.
  if (auto* label = GetComponent<engine::Text>()) label->SetColor(color);
}

void LumenholdTypewriter::Update() {
  // The clicks and keys that work the pause screen are not meant for the line behind it.
  if (IsPauseOpen()) return;
  const engine::Input& input = GetEngine().GetInput();
  if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
    _isTouchAvailable = true;
  } else if (input.GetMouseButtonUp(engine::MouseButton::Left)) {
    _isTouchAvailable = false;
  }
  if (!IsCompleted()) return;
  const bool talkPressed = _input != nullptr && _input->GetButtonDown(InputManager::ACTION_TALK);
  if (!AutomaticallyProceedToNext && !talkPressed && !_isTouchAvailable) return;
  _isTouchAvailable = false;
  OnNextActionRequested.Raise();
}

engine::RoutineHandle LumenholdTypewriter::StartTypewriter() {
  // A finger or button that went down before this line is no request for its end.
  _isTouchAvailable = false;
  if (CenterOnScreen) FitWidthToLine();
  return StartRoutine(TypeOnRealTime());
}

void LumenholdTypewriter::FitWidthToLine() {
  engine::Text* label = Label();
  auto* rect = GetComponent<engine::RectTransform>();
  if (label == nullptr || rect == nullptr) return;
  // The rich-text parse has consumed `Text`: the line to measure is the one composed of
  // its runs.
  const std::string shown = label->GetText();
  label->SetText(Runs().Compose(TextLength()));
  const float width = std::nearbyint(label->PreferredWidth());
  label->SetText(shown);
  // A line longer than the label was made for keeps that width and wraps, instead of
  // running off the screen.
  const float widest = _authoredWidth > 0.0f ? _authoredWidth : width;
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::min(width, widest));
}

double LumenholdTypewriter::LetterDelaySeconds() const {
  const bool talkHeld = _input != nullptr && _input->GetButton(InputManager::ACTION_TALK);
  return talkHeld ? 0.5 * DelayBetweenLetters() : DelayBetweenLetters();
}

engine::Routine LumenholdTypewriter::TypeOnRealTime() {
  const engine::Time& time = GetEngine().GetTime();
  // Each letter is due one delay after the one before, so frames longer than a delay
  // show the letters that came due meanwhile and the rate holds at any frame rate.
  double due = time.RealTimeSinceStart();
  for (int letter = 0; letter < TextLength(); ++letter) {
    due += LetterDelaySeconds();
    const double wait = due - time.RealTimeSinceStart();
    if (wait > 0.0) co_await engine::RealSeconds(wait);
    ProcessNextLetter();
  }
  OnTypewriterCompleted();
}

void LumenholdTypewriter::OnFingerDown(int /*fingerId*/, engine::Vector2 /*position*/) {
  // A finger already on the joystick when a conversation starts, or one working the
  // pause screen, asks for nothing.
  if (!IsActiveAndEnabled() || IsPauseOpen()) return;
  _isTouchAvailable = true;
}

void LumenholdTypewriter::OnFingerUp(int /*fingerId*/, engine::Vector2 /*position*/) { _isTouchAvailable = false; }
