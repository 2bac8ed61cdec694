// The commands that play the story as a player would: walking Jonas to an object,
// talking, turning him; and the conditions about the act showing, the beasts talked to,
// the game input switch and the zone he stands in.
#include <charconv>
#include <cmath>

#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "app/script/ScriptSteering.h"
#include "app/script/ScriptTapCommand.h"
#include "app/script/WalkToCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GamePlatform.h"
#include "game/story/ActManager.h"
#include "game/story/Acts.h"
#include "game/story/BaseAct.h"
#include "game/story/BaseTrigger.h"
#include "game/story/Directions.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"

namespace app {

namespace {

constexpr double DEFAULT_FACE_SECONDS = 5.0;
// A stick deflection that turns him and moves him a fraction of a unit in its one frame
// (the phone's joystick reads it at full strength: a few units).
constexpr float FACE_NUDGE = 0.05f;
// The phone's talk button, on the game screen.
constexpr const char* TALK_BUTTON = "Game/Button_Game_Talk";

bool ParseSeconds(const std::string& word, double& seconds) {
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, seconds);
  return result.ec == std::errc() && result.ptr == end && seconds >= 0.0 && std::isfinite(seconds);
}

double Now(ScriptContext& context) { return context.engine.GetTime().RealTimeSinceStart(); }

bool OnPhone() { return PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile); }

/// Nudges the stick toward a side until he faces it, then lets go; waits while game
/// input is off, and fails after a few seconds.
class FaceCommand final : public ScriptCommand {
 public:
  FaceCommand(Directions side, std::unique_ptr<ScriptSteering> steering)
      : _side(side), _steering(std::move(steering)) {}

  StepResult Step(ScriptContext& context) override {
    if (!_deadline) _deadline = Now(context) + DEFAULT_FACE_SECONDS;
    const Husband* husband = GameManager::GetHusband();
    if (husband != nullptr && husband->CharacterDirection() == _side) {
      _steering->Release(context.engine);
      return StepResult::Done();
    }
    if (Now(context) + 1e-9 >= *_deadline) {
      _steering->Release(context.engine);
      return StepResult::Failed(husband == nullptr ? "there is no husband"
                                                   : "he still faces " + NameOf(husband->CharacterDirection()));
    }
    if (husband == nullptr || !InputManager::IsGameInputEnabled()) {
      _steering->Release(context.engine);
    } else {
      _steering->Hold(context.engine, {_side == Directions::Left ? -FACE_NUDGE : FACE_NUDGE, 0.0f});
    }
    return StepResult::Running();
  }

 private:
  Directions _side;
  std::unique_ptr<ScriptSteering> _steering;
  std::optional<double> _deadline;
};

std::optional<engine::Vector2> TalkButtonCentre(ScriptContext& context) {
  engine::GameObject* button = context.engine.FindObject(TALK_BUTTON);
  const auto* rect =
      button != nullptr && button->IsActiveInHierarchy() ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return std::nullopt;
  // Its pivot: the middle of the button as the game screen lays it out.
  return rect->ScreenPosition();
}

std::unique_ptr<ScriptCommand> MakeWalkTo(const ScriptRegistry::Words& arguments, ScriptContext& context,
                                          std::string& error) {
  double seconds = WalkToCommand::DEFAULT_TIMEOUT_SECONDS;
  if (arguments.empty() || arguments.size() > 2 || (arguments.size() == 2 && !ParseSeconds(arguments[1], seconds))) {
    error = "expected: walk-to OBJECT [SECONDS]";
    return nullptr;
  }
  auto steering = ScriptSteering::ForPlatform(context.engine, error);
  if (!steering) return nullptr;
  return std::make_unique<WalkToCommand>(arguments[0], seconds, std::move(steering));
}

std::unique_ptr<ScriptCommand> MakeFace(const ScriptRegistry::Words& arguments, ScriptContext& context,
                                        std::string& error) {
  if (arguments.size() != 1 || (arguments[0] != "left" && arguments[0] != "right")) {
    error = "expected: face left|right";
    return nullptr;
  }
  auto steering = ScriptSteering::ForPlatform(context.engine, error);
  if (!steering) return nullptr;
  return std::make_unique<FaceCommand>(arguments[0] == "left" ? Directions::Left : Directions::Right,
                                       std::move(steering));
}

Condition MakeAct(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  const auto act = EnumFromName<Acts>(arguments[0]);
  if (!act) {
    error = "unknown act '" + arguments[0] + "' (acts: " + ListNames<Acts>() + ")";
    return nullptr;
  }
  return [act = *act, name = arguments[0]](ScriptContext&) {
    const BaseAct* showing = ActManager::CurrentActObject();
    return ActManager::CurrentAct() == act && showing != nullptr && showing->GetGameObject().Name() == name;
  };
}

Condition MakeBeasts(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  int count = 0;
  const std::string& word = arguments[0];
  const auto parsed = std::from_chars(word.data(), word.data() + word.size(), count);
  if (parsed.ec != std::errc() || parsed.ptr != word.data() + word.size() || count < 0) {
    error = "expected: beasts COUNT (a whole number, 0 or more)";
    return nullptr;
  }
  return [count](ScriptContext&) { return GameManager::GetTalkedBeastCount() == count; };
}

Condition MakeInput(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  if (arguments[0] != "on" && arguments[0] != "off") {
    error = "expected: input on|off";
    return nullptr;
  }
  const bool enabled = arguments[0] == "on";
  return [enabled](ScriptContext&) { return InputManager::IsGameInputEnabled() == enabled; };
}

Condition MakeTrigger(const ScriptRegistry::Words& arguments, ScriptContext&, std::string&) {
  // `none`: no zone held (also when there is no husband).
  return [name = arguments[0]](ScriptContext&) {
    const Husband* husband = GameManager::GetHusband();
    const BaseTrigger* zone = husband != nullptr ? husband->ActiveTrigger() : nullptr;
    return zone != nullptr ? zone->GetGameObject().Name() == name : name == "none";
  };
}

}  // namespace

void RegisterStoryCommands(ScriptRegistry& registry) {
  registry.AddCommand("walk-to", MakeWalkTo);
  registry.AddCommand("face", MakeFace);
  registry.AddCommand("talk",
                      [&registry](const ScriptRegistry::Words& arguments, ScriptContext& context,
                                  std::string& error) -> std::unique_ptr<ScriptCommand> {
                        if (!arguments.empty()) {
                          error = "expected: talk";
                          return nullptr;
                        }
                        // A phone player taps the talk button; a desktop player presses "Talk".
                        if (OnPhone()) {
                          return std::make_unique<ScriptTapCommand>(
                              TalkButtonCentre, std::string("the talk button (") + TALK_BUTTON + ") is not on screen");
                        }
                        return registry.MakeCommand({"press", InputManager::ACTION_TALK}, context, error);
                      });
  registry.AddCondition("act", 1, MakeAct);
  registry.AddCondition("beasts", 1, MakeBeasts);
  registry.AddCondition("input", 1, MakeInput);
  registry.AddCondition("trigger", 1, MakeTrigger);
}

}  // namespace app
