// The commands about what the player sees: screenshots of the frame, and clicks on UI
// buttons or points; and the condition that a screenshot looks like a golden picture.
// Clicks inject mouse events, so they take the path a real mouse takes through the input
// state and the UI's event system.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>

#include "app/CommandLine.h"
#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PictureDifference.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFrame.h"

namespace app {

namespace {

bool ParseNumber(const std::string& word, float& value) {
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

class ScreenshotCommand final : public ScriptCommand {
 public:
  explicit ScreenshotCommand(std::filesystem::path path) : _path(std::move(path)) {}
  StepResult Step(ScriptContext& context) override {
    engine::Renderer& renderer = context.engine.GetRenderer();
    if (!_ticket) {
      _ticket = renderer.RequestScreenshot(_path);
      return StepResult::Running();
    }
    std::string error;
    switch (renderer.Screenshot(*_ticket, &error)) {
      case engine::Renderer::ScreenshotState::Pending: return StepResult::Running();
      case engine::Renderer::ScreenshotState::Saved: return StepResult::Done();
      case engine::Renderer::ScreenshotState::Failed: break;
    }
    return StepResult::Failed(_path.string() + " not saved: " + error);
  }

 private:
  std::filesystem::path _path;
  std::optional<std::uint64_t> _ticket;
};

/// Moves the mouse to a point and presses the left button there, releases it in the next
/// frame and ends a frame later, so a following click never shares a frame with this
/// release.
class ClickCommand final : public ScriptCommand {
 public:
  using Aim = std::function<std::optional<engine::Vector2>(ScriptContext&, std::string& problem)>;
  explicit ClickCommand(Aim aim) : _aim(std::move(aim)) {}
  StepResult Step(ScriptContext& context) override {
    engine::Platform& platform = context.engine.GetPlatform();
    if (!_point) {
      std::string problem;
      _point = _aim(context, problem);
      if (!_point) return StepResult::Failed(problem);
      platform.Inject(engine::MouseMoved{*_point});
      platform.Inject(engine::MouseButtonChanged{engine::MouseButton::Left, true, *_point});
      return StepResult::Running();
    }
    if (_released) return StepResult::Done();
    platform.Inject(engine::MouseButtonChanged{engine::MouseButton::Left, false, *_point});
    _released = true;
    return StepResult::Running();
  }

 private:
  Aim _aim;
  std::optional<engine::Vector2> _point;
  bool _released = false;
};

bool IsFaded(const engine::GameObject& object) {
  for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
    const auto* group = at->GetComponent<engine::CanvasGroup>();
    if (group != nullptr && group->IsActiveAndEnabled() && group->Alpha() <= 0.0f) return true;
  }
  return false;
}

bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

/// The centre of the named button on screen, if a click there would reach it.
std::optional<engine::Vector2> AimAtButton(ScriptContext& context, const std::string& name, std::string& problem) {
  engine::GameObject* object = context.engine.FindObject(name);
  auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    problem = object == nullptr ? "no active object '" + name + "'" : "'" + name + "' is not a button";
    return std::nullopt;
  }
  if (!button->IsActiveAndEnabled() || IsFaded(*object)) {
    problem = "the button '" + name + "' is hidden";
    return std::nullopt;
  }
  if (!button->IsInteractable()) {
    problem = "the button '" + name + "' is not interactable";
    return std::nullopt;
  }
  const engine::Vector2 screen = engine::ScreenCentreOf(*object);
  std::vector<engine::RaycastResult> hits;
  context.engine.GetUi().Raycast(screen, hits);
  if (hits.empty() || !IsWithin(hits.front().gameObject.Get(), *object)) {
    problem = "the button '" + name + "' is covered" + (hits.empty() ? std::string(" (nothing is hit at its centre)")
                                                                     : " by '" + hits.front().gameObject->Path() + "'");
    return std::nullopt;
  }
  return screen;
}

/// The screenshot file of a name. The name becomes a file name: no folders, nothing
/// hidden, so a script reads and writes only inside the screenshot folder.
std::optional<std::filesystem::path> ScreenshotPath(const std::string& name, ScriptContext& context, std::string& error) {
  static const std::regex NAME("[A-Za-z0-9_][A-Za-z0-9_.-]*");
  if (!std::regex_match(name, NAME) || name.find("..") != std::string::npos) {
    error = "a screenshot NAME has letters, digits, '_', '-' and '.'";
    return std::nullopt;
  }
  if (context.options.screenshots.empty()) {
    error = "screenshots need --screenshots DIR";
    return std::nullopt;
  }
  return context.options.screenshots / (name.ends_with(".png") ? name : name + ".png");
}

std::unique_ptr<ScriptCommand> MakeScreenshot(const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) {
  if (arguments.size() != 1) {
    error = "expected: screenshot NAME";
    return nullptr;
  }
  const auto path = ScreenshotPath(arguments[0], context, error);
  return path ? std::make_unique<ScreenshotCommand>(*path) : nullptr;
}

/// `picture-matches NAME FILE`: the screenshot NAME looks like the PNG FILE (relative to
/// the script) within the tolerance of golden pictures.
Condition MakePictureMatches(const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) {
  const auto shot = ScreenshotPath(arguments[0], context, error);
  if (!shot) return nullptr;
  const std::filesystem::path golden = context.options.script.parent_path() / arguments[1];
  return [shot = *shot, golden](ScriptContext&) {
    std::string problem;
    const auto difference = engine::ComparePictureFiles(shot, golden, problem);
    if (difference && difference->IsWithinTolerance()) return true;
    engine::log::Error("Picture " + shot.string() + " is not like " + golden.string() + ": " +
                       (difference ? difference->Describe() : problem));
    return false;
  };
}

std::unique_ptr<ScriptCommand> MakeClickButton(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  if (arguments.size() != 1) {
    error = "expected: click-button OBJECT";
    return nullptr;
  }
  const std::string name = arguments[0];
  return std::make_unique<ClickCommand>(
      [name](ScriptContext& context, std::string& problem) { return AimAtButton(context, name, problem); });
}

std::unique_ptr<ScriptCommand> MakeClick(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  float x = 0.0f;
  float y = 0.0f;
  if (arguments.size() != 2 || !ParseNumber(arguments[0], x) || !ParseNumber(arguments[1], y)) {
    error = "expected: click X Y";
    return nullptr;
  }
  return std::make_unique<ClickCommand>([x, y](ScriptContext& context, std::string&) -> std::optional<engine::Vector2> {
    return context.engine.GetInput().ReferencePointToScreen({x, y});
  });
}

}  // namespace

void RegisterRenderCommands(ScriptRegistry& registry) {
  registry.AddCommand("screenshot", MakeScreenshot);
  registry.AddCommand("click-button", MakeClickButton);
  registry.AddCommand("click", MakeClick);
  registry.AddCondition("picture-matches", 2, MakePictureMatches);
}

}  // namespace app
