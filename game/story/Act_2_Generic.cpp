/*
 * Starts a room and plays the knock if the talked count equals the maximum exactly; one beast
 * short stays silent. The check is static so that acts of other classes can share it.
 */
#include "game/story/Act_2_Generic.h"

#include "game/story/Constants.h"
#include "game/story/GameManager.h"
#include "game/story/Lumenhold.h"

namespace {

const bool registered = engine::RegisterComponent<Act_2_Generic>("Act_2_Generic");

}  // namespace

void Act_2_Generic::DeclareFields(engine::FieldList<Act_2_Generic>& fields) { DeclareActFields(fields); }

void Act_2_Generic::KnockWhenEveryBeastIsHeard() {
  if (GameManager::GetTalkedBeastCount() != Constants::MAXIMUM_BEAST_COUNT) return;
  if (const Lumenhold* root = Lumenhold::Instance()) TavrinUISound::PlaySound(root->DoorKnock(), 1.0f, 1.0f);
}

void Act_2_Generic::StartAct() {
  BaseAct::StartAct();
  KnockWhenEveryBeastIsHeard();
}
