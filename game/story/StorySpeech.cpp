/*
 * Wraps every following step in a check on the owner, then hands it to the speech screen as the
 * continuation of a fade or a conversation. Where no screen is found the wrapped step runs on the
 * spot, so both paths obey the same check. Find has to come before the first fade or talk, since
 * the lookup reads only the reference stored there.
 */
#include "game/story/StorySpeech.h"

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"
#include "game/story/SpeechController.h"

void StorySpeech::Find() { _controller = TavrinUIController::TryGetController<SpeechController>(); }

void StorySpeech::Fade(float alpha, float seconds, Step then) {
  Step next = WhileOwnerActive(std::move(then));
  if (SpeechController* screen = Screen("a fade")) {
    screen->ChangeDarkness(alpha, seconds, std::move(next));
  } else if (next) {
    next();
  }
}

void StorySpeech::Talk(bool isFullscreen, engine::Color color, std::string_view prefix, Step then) {
  Step next = WhileOwnerActive(std::move(then));
  if (SpeechController* screen = Screen(prefix)) {
    screen->StartConversation(isFullscreen, color, std::move(next), SpeechController::GetConversationItems(prefix));
  } else if (next) {
    next();
  }
}

StorySpeech::Step StorySpeech::WhileOwnerActive(Step step) const {
  // An empty step stays empty instead of becoming a wrapper, so `if (next)` in the callers still
  // tells whether there is anything to run.
  if (!step) return {};
  return [owner = engine::Ref<engine::Behaviour>(&_owner), step = std::move(step)] {
    if (owner && owner->GetGameObject().IsActiveInHierarchy()) step();
  };
}

SpeechController* StorySpeech::Screen(std::string_view what) const {
  SpeechController* screen = _controller.Get();
  if (screen == nullptr) {
    TavrinLogger::LogError("{0}: no speech screen for '{1}'!", _owner.GetGameObject().Path(), std::string(what));
  }
  return screen;
}
