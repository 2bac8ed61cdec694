#include "game/story/Trigger_Talk_Beast.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/story/ActManager.h"
#include "game/story/Constants.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/Lumenhold.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_Talk_Beast>("Trigger_Talk_Beast");

// Fingers are coarser than keys: on phones the zone reaches further.
constexpr float MOBILE_ZONE_SCALE = 1.5f;

void Enlarge(engine::Collider2D& zone) {
  zone.SetOffset(zone.Offset() * MOBILE_ZONE_SCALE);
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(&zone)) box->SetSize(box->Size() * MOBILE_ZONE_SCALE);
  if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(&zone)) circle->SetRadius(circle->Radius() * MOBILE_ZONE_SCALE);
}

// The end of a first conversation: once the stretch's last beast has spoken, someone
// knocks at the house's door (in the mirror room the count never reaches it).
void KnockWhenAllBeastsTalkedTo() {
  if (GameManager::GetTalkedBeastCount() != Constants::MAXIMUM_BEAST_COUNT) return;
  if (ActManager::CurrentAct() == Acts::Act_3_Mirror) return;
  if (const Lumenhold* root = Lumenhold::Instance()) TavrinUISound::PlaySound(root->DoorKnock(), 1.0f, 1.0f);
}

// The first talk says every line of the beast's conversation, with the knock as its end
// step; a later talk repeats its last line only. Memory speaks in white, the others red.
void Say(const Trigger_Talk_Beast& zone, bool isFirstTalk) {
  SpeechController* speech = TavrinUIController::TryGetController<SpeechController>();
  if (speech == nullptr) {
    TavrinLogger::LogError("Trigger_Talk_Beast: {0}: there is no speech screen to talk on!", zone.GetGameObject().Path());
    return;
  }
  std::vector<std::string> lines = SpeechController::GetConversationItems(zone.ConversationPrefix());
  const engine::Color color = zone.Beast == Beasts::Memory ? SpeechController::WHITE : SpeechController::RED;
  if (isFirstTalk) {
    speech->StartConversation(false, color, KnockWhenAllBeastsTalkedTo, std::move(lines));
    return;
  }
  if (lines.empty()) {
    TavrinLogger::LogWarning("Trigger_Talk_Beast: {0}: '{1}' has no line to say!", zone.GetGameObject().Path(),
                             zone.ConversationPrefix());
    return;
  }
  speech->StartConversation(false, color, {std::move(lines.back())});
}

}  // namespace

void Trigger_Talk_Beast::DeclareFields(engine::FieldList<Trigger_Talk_Beast>& fields) {
  using T = Trigger_Talk_Beast;
  fields.Add("Beast", &T::Beast)
      .Add("Prefix", &T::Prefix)
      .Add("FaceJonas", &T::FaceJonas)
      .Add("IsLookingToRight", &T::IsLookingToRight)
      .Asset("PrimaryAudio", &T::PrimaryAudio, "clip");
}

std::string Trigger_Talk_Beast::ConversationPrefix() const {
  return "Speech_" + NameOf(Prefix) + "_Beast_" + NameOf(Beast) + "_";
}

void Trigger_Talk_Beast::Awake() {
  _primaryAudio = TavrinButtonClip::Find(*this, PrimaryAudio);
  if (!PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile)) return;
  if (engine::Collider2D* zone = GetComponent<engine::Collider2D>()) {
    Enlarge(*zone);
  } else {
    TavrinLogger::LogError("Trigger_Talk_Beast: {0} has no collider to enlarge!", GetGameObject().Path());
  }
}

void Trigger_Talk_Beast::OnHusbandEnter(Directions /*enterDirection*/) { SetInInteractable(true); }
void Trigger_Talk_Beast::OnHusbandExit(Directions /*exitDirection*/) { SetInInteractable(false); }

void Trigger_Talk_Beast::OnHusbandInteract() {
  Say(*this, GameManager::TalkToBeast(Beast));
  if (_primaryAudio) TavrinUISound::PlaySound(_primaryAudio, 1.0f, 1.0f);
  if (FaceJonas) TurnToHusband();
}

void Trigger_Talk_Beast::TurnToHusband() {
  const Husband* husband = GameManager::GetHusband();
  engine::GameObject* beast = GetGameObject().Parent();
  if (husband == nullptr) return;
  if (beast == nullptr) {
    TavrinLogger::LogError("Trigger_Talk_Beast: {0} has no beast above it to turn!", GetGameObject().Path());
    return;
  }
  const bool husbandOnRight = husband->GetTransform().Position().x > beast->GetTransform().Position().x;
  // Turned half round about the vertical axis, the picture shows mirrored.
  const float yawDegrees = husbandOnRight == IsLookingToRight ? 0.0f : 180.0f;
  beast->GetTransform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
}
