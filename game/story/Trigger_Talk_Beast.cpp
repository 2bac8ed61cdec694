#include "game/story/Trigger_Talk_Beast.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_Talk_Beast>("Trigger_Talk_Beast");

// Fingers are coarser than keys: on phones the zone reaches further.
constexpr float MOBILE_ZONE_SCALE = 1.5f;

void Enlarge(engine::Collider2D& zone) {
  zone.SetOffset(zone.Offset() * MOBILE_ZONE_SCALE);
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(&zone)) box->SetSize(box->Size() * MOBILE_ZONE_SCALE);
  if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(&zone)) circle->SetRadius(circle->Radius() * MOBILE_ZONE_SCALE);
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
  GameManager::TalkToBeast(Beast);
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
