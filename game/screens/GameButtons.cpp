/*
 * Handles three clicks: talking, opening a web address and resuming the game. For talking,
 * `Update` sets the button's alpha by whether an interaction is possible, while `OnClick` makes
 * its own checks and passes the click to the husband's active trigger. The website button tests
 * its configured address before the platform receives it. The resume button is a plain behaviour,
 * not a `TavrinButton`, so its `OnClick` is declared by name among its fields.
 */
#include "game/screens/GameButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/TavrinLogger.h"
#include "game/story/BaseTrigger.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"

namespace {

const bool talk = engine::RegisterComponent<Button_Game_Talk>("Button_Game_Talk");
const bool website = engine::RegisterComponent<Button_Credits_Website>("Button_Credits_Website");
const bool resume = engine::RegisterComponent<Button_PauseMenu_Resume>("Button_PauseMenu_Resume");

bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void Button_Game_Talk::DeclareFields(engine::FieldList<Button_Game_Talk>& fields) {
  fields.Add("ActiveAlpha", &Button_Game_Talk::ActiveAlpha).Add("NonActiveAlpha", &Button_Game_Talk::NonActiveAlpha);
}

void Button_Game_Talk::Awake() {
  TavrinButton::Awake();
  _group = GetComponent<engine::CanvasGroup>();
}

void Button_Game_Talk::Update() {
  engine::CanvasGroup* group = _group.Get();
  // Until there is a husband the alpha stays as it was.
  if (group == nullptr || GameManager::GetHusband() == nullptr) return;
  group->SetAlpha(BaseTrigger::InInteractable() ? ActiveAlpha : NonActiveAlpha);
}

void Button_Game_Talk::OnClick() {
  if (!InputManager::IsGameInputEnabled()) return;
  const Husband* husband = GameManager::GetHusband();
  // With no husband, or one without an active trigger, the click does nothing.
  if (BaseTrigger* trigger = husband != nullptr ? husband->ActiveTrigger() : nullptr) trigger->OnHusbandInteract();
}

void Button_Credits_Website::DeclareFields(engine::FieldList<Button_Credits_Website>& fields) {
  fields.Add("TargetWebsite", &Button_Credits_Website::TargetWebsite);
}

bool Button_Credits_Website::IsOpenableAddress(std::string_view address) {
  // Bytes from 0x80 up are let through; without the cast to unsigned they would be negative where
  // `char` is signed, and so count as below a space.
  for (const char c : address) {
    // Spaces and control characters have no place in an address a browser is given.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  for (const std::string_view scheme : {"https://", "http://"}) {
    if (StartsWith(address, scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

void Button_Credits_Website::OnClick() {
  // An empty address matches neither scheme, so it ends here with the warning too.
  if (!IsOpenableAddress(TargetWebsite)) {
    TavrinLogger::LogWarning("Button_Credits_Website: Click: '{0}' is no http or https address; it is not opened!",
                             TargetWebsite);
    return;
  }
  GetEngine().GetPlatform().OpenUrl(TargetWebsite);
}

void Button_PauseMenu_Resume::DeclareFields(engine::FieldList<Button_PauseMenu_Resume>& fields) {
  fields.Method("OnClick", &Button_PauseMenu_Resume::OnClick);
}

void Button_PauseMenu_Resume::OnClick() { GameManager::ResumeGame(); }
