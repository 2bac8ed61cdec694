// The commands that sit through the story's conversations as a player does: pressing
// "Talk" (on phones: tapping the speech box) whenever a line is typed out; and the
// conditions about the speech screen (idle, typing, waiting for the player) and its
// darkness.
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "app/script/ScriptTapCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GamePlatform.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"

namespace app {

namespace {

constexpr double DEFAULT_TALK_THROUGH_SECONDS = 60.0;
constexpr float DARKNESS_TOLERANCE = 0.01f;

double Now(ScriptContext& context) { return context.engine.GetTime().RealTimeSinceStart(); }

SpeechController* Speech() { return TavrinUIController::TryGetController<SpeechController>(); }

bool IsShown(const SpeechController* speech) { return speech != nullptr && speech->GetGameObject().IsActiveSelf(); }

// The middle of the speech box showing (the bottom one or the full-screen one): a
// spot that works nothing but the lines.
std::optional<engine::Vector2> SpeechBoxCentre(ScriptContext&) {
  const SpeechController* speech = Speech();
  if (!IsShown(speech)) return std::nullopt;
  for (const engine::GameObject* holder : {speech->TypewriterHolder.Get(), speech->TypewriterFullscreenHolder.Get()}) {
    if (holder == nullptr || !holder->IsActiveInHierarchy()) continue;
    if (const auto* rect = holder->GetComponent<engine::RectTransform>()) return rect->ScreenPosition();
  }
  return std::nullopt;
}

/// Waits for the speech screen to show, then presses "Talk" (or taps) each time a line
/// is typed out, until the screen hides; fails when that takes longer than its time.
class TalkThroughCommand final : public ScriptCommand {
 public:
  using MakePress = std::function<std::unique_ptr<ScriptCommand>()>;
  TalkThroughCommand(double seconds, MakePress makePress) : _seconds(seconds), _makePress(std::move(makePress)) {}

  StepResult Step(ScriptContext& context) override {
    if (!_deadline) _deadline = Now(context) + _seconds;
    // A press under way is let go before anything else, so no key stays down.
    if (_press) {
      const StepResult pressed = _press->Step(context);
      if (pressed.state != StepResult::State::Running) _press.reset();
      if (pressed.state == StepResult::State::Failed) return pressed;
      return StepResult::Running();
    }
    const SpeechController* speech = Speech();
    if (IsShown(speech)) {
      _wasShown = true;
    } else if (_wasShown) {
      return StepResult::Done();
    }
    if (Now(context) + 1e-9 >= *_deadline) {
      std::ostringstream message;
      message << (_wasShown ? "the speech screen is still up after " : "the speech screen did not show within ") << _seconds
              << " s";
      return StepResult::Failed(message.str());
    }
    if (speech != nullptr && speech->IsLineWaiting()) {
      _press = _makePress();
      return Step(context);
    }
    return StepResult::Running();
  }

 private:
  double _seconds;
  MakePress _makePress;
  std::unique_ptr<ScriptCommand> _press;
  std::optional<double> _deadline;
  bool _wasShown = false;
};

Condition MakeSpeechState(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  const std::string& state = arguments[0];
  if (state == "idle") {
    return [](ScriptContext&) {
      const SpeechController* speech = Speech();
      return speech == nullptr || !speech->IsTalking();
    };
  }
  if (state == "typing") {
    return [](ScriptContext&) {
      const SpeechController* speech = Speech();
      return speech != nullptr && speech->IsTalking() && !speech->IsLineWaiting();
    };
  }
  if (state == "waiting") {
    return [](ScriptContext&) {
      const SpeechController* speech = Speech();
      return speech != nullptr && speech->IsLineWaiting();
    };
  }
  error = "expected: speech idle|typing|waiting";
  return nullptr;
}

Condition MakeDarkness(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  const std::string& word = arguments[0];
  float alpha = 0.0f;
  const auto parsed = std::from_chars(word.data(), word.data() + word.size(), alpha);
  if (parsed.ec != std::errc() || parsed.ptr != word.data() + word.size() || !(alpha >= 0.0f && alpha <= 1.0f)) {
    error = "expected: darkness ALPHA (0 clear to 1 black)";
    return nullptr;
  }
  return [alpha](ScriptContext&) {
    const SpeechController* speech = Speech();
    return speech != nullptr && std::fabs(speech->DarknessAlpha() - alpha) <= DARKNESS_TOLERANCE;
  };
}

}  // namespace

void RegisterSpeechCommands(ScriptRegistry& registry) {
  registry.AddCommand("talk-through",
                      [&registry](const ScriptRegistry::Words& arguments, ScriptContext& context,
                                  std::string& error) -> std::unique_ptr<ScriptCommand> {
                        double seconds = DEFAULT_TALK_THROUGH_SECONDS;
                        if (arguments.size() > 1) {
                          error = "expected: talk-through [SECONDS]";
                          return nullptr;
                        }
                        if (arguments.size() == 1) {
                          const std::string& word = arguments[0];
                          const auto parsed = std::from_chars(word.data(), word.data() + word.size(), seconds);
                          if (parsed.ec != std::errc() || parsed.ptr != word.data() + word.size() || !(seconds > 0.0)) {
                            error = "expected: talk-through [SECONDS] (more than 0)";
                            return nullptr;
                          }
                        }
                        if (PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile)) {
                          return std::make_unique<TalkThroughCommand>(seconds, [] {
                            return std::make_unique<ScriptTapCommand>(SpeechBoxCentre, "no speech box is on screen");
                          });
                        }
                        // Made now, so a map without a "Talk" button stops the script before it runs.
                        if (!registry.MakeCommand({"press", InputManager::ACTION_TALK}, context, error)) return nullptr;
                        return std::make_unique<TalkThroughCommand>(seconds, [&registry, &context] {
                          std::string ignored;
                          return registry.MakeCommand({"press", InputManager::ACTION_TALK}, context, ignored);
                        });
                      });
  registry.AddCondition("speech", 1, MakeSpeechState);
  registry.AddCondition("darkness", 1, MakeDarkness);
}

}  // namespace app
