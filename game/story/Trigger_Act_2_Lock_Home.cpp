/*
 * Treats entering and talking alike: both compare the count of beasts talked to with the required
 * number, then either open the next act or have the speech screen say one line.
 */
#include "game/story/Trigger_Act_2_Lock_Home.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinLogger.h"
#include "game/story/ActManager.h"
#include "game/story/GameManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_Act_2_Lock_Home>("Trigger_Act_2_Lock_Home");

constexpr const char* LOCKED_LINE = "Speech_Act_2_Locked";

}  // namespace

void Trigger_Act_2_Lock_Home::OnHusbandEnter(Directions /*enterDirection*/) { TryOpen(); }
void Trigger_Act_2_Lock_Home::OnHusbandInteract() { TryOpen(); }

void Trigger_Act_2_Lock_Home::TryOpen() {
  // At 15 beasts the door still answers with the locked line; at 16 or more it opens.
  if (GameManager::GetTalkedBeastCount() >= REQUIRED_BEAST_COUNT) {
    ActManager::OpenAct(Acts::Act_3_Mirror, SpawnPositions::Default);
    return;
  }
  if (SpeechController* speech = TavrinUIController::TryGetController<SpeechController>()) {
    // The braces make a list of one complete key, so no numbered lines are looked up, and this
    // overload takes no end step.
    speech->StartConversation(false, SpeechController::WHITE, {LOCKED_LINE});
  } else {
    TavrinLogger::LogError("Trigger_Act_2_Lock_Home: {0}: there is no speech screen to say it is locked on!",
                           GetGameObject().Path());
  }
}
