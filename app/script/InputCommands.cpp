// The commands that play the player's part: keys, actions of the input map, touches and
// game pads. Each one injects platform events, so what it does takes the same path as
// a real keyboard, screen or pad. Screen points are in the UI's reference resolution.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"

namespace app {

namespace {

// Pads and fingers of scripts; SDL numbers its pads from 0 and its fingers differently.
constexpr int SCRIPT_PAD = -1;
constexpr std::int64_t SCRIPT_FINGER_BASE = 0x5C0000;

using Events = std::vector<engine::PlatformEvent>;

// from_chars also reads "inf" and "nan", so isfinite is needed to keep them out of positions and
// axis values.
bool ParseNumber(const std::string& word, float& value) {
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Zero is allowed, a negative time is not, and the number must fill the whole word.
bool ParseSeconds(const std::string& word, double& seconds) {
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, seconds);
  return result.ec == std::errc() && result.ptr == end && seconds >= 0.0;
}

double Now(ScriptContext& context) { return context.engine.GetTime().RealTimeSinceStart(); }

// Keeps the order of the list, which matters where a pad must be connected before its button or
// axis changes.
void Inject(ScriptContext& context, const Events& events) {
  for (const engine::PlatformEvent& event : events) context.engine.GetPlatform().Inject(event);
}

/// Injects `begin`, then `end` after `seconds` of real time, or in the next frame when no
/// time is given. With nothing to end and no time, it is done once `begin` is injected.
class PressCommand final : public ScriptCommand {
 public:
  PressCommand(Events begin, Events end, std::optional<double> seconds)
      : _begin(std::move(begin)), _end(std::move(end)), _seconds(seconds) {}

  StepResult Step(ScriptContext& context) override {
    // `_startedAt` doubles as the mark that `begin` was injected, so that happens once.
    if (!_startedAt) {
      _startedAt = Now(context);
      Inject(context, _begin);
      // Three cases: a press without a time has an end and waits for the next Step; a stick left
      // in place has neither end nor time and is done now; a hold at rest has a time but no events
      // and goes on until it has passed.
      return _end.empty() && !_seconds ? StepResult::Done() : StepResult::Running();
    }
    // Reached from the second Step on, so even a time of 0 keeps the press and the release in
    // separate Steps. The margin stops rounding from adding a frame.
    if (_seconds && Now(context) + 1e-9 < *_startedAt + *_seconds) return StepResult::Running();
    Inject(context, _end);
    return StepResult::Done();
  }

 private:
  Events _begin;
  Events _end;
  std::optional<double> _seconds;
  std::optional<double> _startedAt;
};

/// A finger put down at `from`, moved in a straight line to `to` over `seconds` (one move
/// each frame), and lifted in the frame after it arrived.
class TouchCommand final : public ScriptCommand {
 public:
  TouchCommand(std::int64_t finger, engine::Vector2 from, engine::Vector2 to, double seconds)
      : _finger(finger), _from(from), _to(to), _seconds(seconds) {}

  StepResult Step(ScriptContext& context) override {
    auto& platform = context.engine.GetPlatform();
    if (!_startedAt) {
      _startedAt = Now(context);
      platform.Inject(engine::TouchChanged{_finger, _from, engine::TouchPhase::Began});
      return StepResult::Running();
    }
    // Only a drag gets here, since a tap lifts its finger further down. The last move to `_to` was
    // injected in the Step before, so the lift comes separately.
    if (_arrived) {
      platform.Inject(engine::TouchChanged{_finger, _to, engine::TouchPhase::Ended});
      return StepResult::Done();
    }
    const double elapsed = Now(context) - *_startedAt;
    // The share of the way covered, capped at 1 so that a late frame cannot overshoot. A drag of
    // 0.5 s is at 0.25 / 0.5 = 0.5 after a quarter second, halfway along the line. A time of 0
    // arrives at once and avoids the division.
    const float share = _seconds <= 0.0 ? 1.0f : static_cast<float>(std::min(elapsed / _seconds, 1.0));
    _arrived = share >= 1.0f;
    // A tap has 0 seconds, so its share is already 1 in the second Step. A drag between equal
    // points also comes here, but rests in place until its time is up and sends no moves.
    if (_from == _to) {
      // A tap: lifted in the frame after it touched down.
      if (!_arrived) return StepResult::Running();
      platform.Inject(engine::TouchChanged{_finger, _to, engine::TouchPhase::Ended});
      return StepResult::Done();
    }
    platform.Inject(engine::TouchChanged{_finger, _from + (_to - _from) * share, engine::TouchPhase::Moved});
    return StepResult::Running();
  }

 private:
  std::int64_t _finger;
  engine::Vector2 _from;
  engine::Vector2 _to;
  double _seconds;
  std::optional<double> _startedAt;
  bool _arrived = false;
};

engine::PlatformEvent KeyEvent(engine::Key key, bool down) { return engine::KeyChanged{key, down}; }
engine::PlatformEvent PadButtonEvent(engine::PadButton button, bool down) {
  return engine::PadButtonChanged{SCRIPT_PAD, button, down};
}
engine::PlatformEvent PadAxisEvent(engine::PadAxis axis, float value) {
  return engine::PadAxisMoved{SCRIPT_PAD, axis, value};
}

// The raw stick value that reads as `value` once the dead zone is taken off.
float RawStickValue(const engine::Input& input, float value) {
  // Rest must stay exactly 0; the formula below would put it at the edge of the dead zone.
  if (value == 0.0f) return 0.0f;
  const float deadZone = input.StickDeadZone();
  // Spreads the value over the range outside the dead zone and restores its sign. With a dead zone
  // of 0.2, 0.5 becomes 0.2 + 0.5 * 0.8 = 0.6, and -1 stays -1.
  return std::copysign(deadZone + std::fabs(value) * (1.0f - deadZone), value);
}

// The first player that has the action wins. The pointer refers into the input map and is null
// when no player has it.
const engine::InputAction* FindAction(engine::Input& input, const std::string& name) {
  for (const engine::InputPlayer& player : input.Map().Players()) {
    if (const engine::InputAction* action = player.FindAction(name)) return action;
  }
  return nullptr;
}

// The events that hold a button action's first usable binding, and those that let go.
bool ButtonEvents(const engine::InputAction& action, Events& begin, Events& end) {
  // The order of the bindings decides between key and pad button; other kinds are skipped. When
  // none fits, the result is false and both lists stay as they were.
  for (const engine::InputBinding& binding : action.bindings) {
    if (const auto* key = std::get_if<engine::KeyBinding>(&binding)) {
      begin = {KeyEvent(key->key, true)};
      end = {KeyEvent(key->key, false)};
      return true;
    }
    if (const auto* pad = std::get_if<engine::PadButtonBinding>(&binding)) {
      // The pad is announced each time, ahead of its button, because no earlier command need have
      // connected it.
      begin = {engine::PadConnected{SCRIPT_PAD}, PadButtonEvent(pad->button, true)};
      end = {PadButtonEvent(pad->button, false)};
      return true;
    }
  }
  return false;
}

// The events that hold an axis action at `value`: a key (or pad button) of a pair for
// a full deflection, a pad axis for anything in between.
bool AxisEvents(const engine::Input& input, const engine::InputAction& action, float value, Events& begin, Events& end) {
  // A key or button is either down or up, so a pair can stand only for exactly 1 or -1.
  const bool full = std::fabs(value) == 1.0f;
  // Key pairs are searched through the whole list first, so a full deflection uses the keyboard
  // even if a pad binding is listed earlier.
  for (const engine::InputBinding& binding : action.bindings) {
    if (const auto* keys = std::get_if<engine::KeyPairBinding>(&binding); keys && full) {
      const engine::Key key = value > 0.0f ? keys->positive : keys->negative;
      begin = {KeyEvent(key, true)};
      end = {KeyEvent(key, false)};
      return true;
    }
  }
  for (const engine::InputBinding& binding : action.bindings) {
    // A scale of 0 is passed over, as it could give no value and would divide by zero.
    if (const auto* axis = std::get_if<engine::PadAxisBinding>(&binding); axis && axis->scale != 0.0f) {
      // Undoes the binding's scale, then the dead zone. For a value of 0.5 with scale -1 and a
      // dead zone of 0.2, the stick is asked for -0.5 and gets -0.6. The clamp keeps the quotient
      // within a stick's range: 1 / 0.5 = 2 becomes 1.
      const float raw = RawStickValue(input, std::clamp(value / axis->scale, -1.0f, 1.0f));
      begin = {engine::PadConnected{SCRIPT_PAD}, PadAxisEvent(axis->axis, raw)};
      // Letting go centres the stick but leaves the pad connected.
      end = {PadAxisEvent(axis->axis, 0.0f)};
      return true;
    }
    if (const auto* buttons = std::get_if<engine::PadButtonPairBinding>(&binding); buttons && full) {
      const engine::PadButton button = value > 0.0f ? buttons->positive : buttons->negative;
      begin = {engine::PadConnected{SCRIPT_PAD}, PadButtonEvent(button, true)};
      end = {PadButtonEvent(button, false)};
      return true;
    }
  }
  return false;
}

std::unique_ptr<ScriptCommand> MakeKey(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  double seconds = 0.0;
  if (arguments.empty() || arguments.size() > 2 || (arguments.size() == 2 && !ParseSeconds(arguments[1], seconds))) {
    error = "expected: key NAME [SECONDS]";
    return nullptr;
  }
  const auto key = engine::KeyFromName(arguments[0]);
  if (!key) {
    error = "no key is called '" + arguments[0] + "'";
    return nullptr;
  }
  // An absent time stays nullopt, which PressCommand takes as a release in its next Step.
  const auto duration = arguments.size() == 2 ? std::optional<double>(seconds) : std::nullopt;
  return std::make_unique<PressCommand>(Events{KeyEvent(*key, true)}, Events{KeyEvent(*key, false)}, duration);
}

std::unique_ptr<ScriptCommand> MakePress(const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) {
  if (arguments.size() != 1) {
    error = "expected: press ACTION";
    return nullptr;
  }
  const engine::InputAction* action = FindAction(context.engine.GetInput(), arguments[0]);
  Events begin, end;
  // The tests run left to right: the null check guards the type check, and the events are built
  // only for a button action.
  if (action == nullptr || action->type != engine::InputAction::Type::Button || !ButtonEvents(*action, begin, end)) {
    error = "the input map has no bound button action '" + arguments[0] + "'";
    return nullptr;
  }
  return std::make_unique<PressCommand>(std::move(begin), std::move(end), std::nullopt);
}

std::unique_ptr<ScriptCommand> MakeHold(const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) {
  float value = 0.0f;
  double seconds = 0.0;
  // The count is tested first, so the indexed words exist before they are parsed.
  if (arguments.size() != 3 || !ParseNumber(arguments[1], value) || value < -1.0f || value > 1.0f ||
      !ParseSeconds(arguments[2], seconds)) {
    error = "expected: hold ACTION VALUE(-1..1) SECONDS";
    return nullptr;
  }
  engine::Input& input = context.engine.GetInput();
  const engine::InputAction* action = FindAction(input, arguments[0]);
  if (action == nullptr) {
    error = "the input map has no action '" + arguments[0] + "'";
    return nullptr;
  }
  Events begin, end;
  // A value of 0 counts as bound without looking for a binding, since nothing has to be pressed.
  // For a button action, each other value gives the same plain press.
  const bool bound = action->type == engine::InputAction::Type::Button ? value == 0.0f || ButtonEvents(*action, begin, end)
                                                                       : value == 0.0f || AxisEvents(input, *action, value, begin, end);
  if (!bound) {
    error = "no binding of '" + arguments[0] + "' can give " + arguments[1];
    return nullptr;
  }
  // Holding at rest presses nothing; it only lets the time pass.
  if (value == 0.0f) begin.clear(), end.clear();
  // The time is passed even when both lists are empty; without it PressCommand would finish at
  // once instead of waiting.
  return std::make_unique<PressCommand>(std::move(begin), std::move(end), seconds);
}

std::unique_ptr<ScriptCommand> MakeTouch(const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error, bool drag) {
  // Counts on through the whole run, so each tap or drag has a finger of its own and successive
  // touches cannot be mixed up.
  static std::int64_t nextFinger = SCRIPT_FINGER_BASE;
  const std::size_t count = drag ? 5 : 2;
  float numbers[4] = {};
  double seconds = 0.0;
  bool valid = arguments.size() == count;
  // `valid` guards the loop, so no word is read when the count is wrong, and the first bad number
  // stops the parsing.
  for (std::size_t i = 0; valid && i < (drag ? 4u : 2u); ++i) valid = ParseNumber(arguments[i], numbers[i]);
  if (valid && drag) valid = ParseSeconds(arguments[4], seconds);
  if (!valid) {
    error = drag ? "expected: drag X1 Y1 X2 Y2 SECONDS" : "expected: tap X Y";
    return nullptr;
  }
  const engine::Input& input = context.engine.GetInput();
  const engine::Vector2 from = input.ReferencePointToScreen({numbers[0], numbers[1]});
  // A tap reuses the converted start point, so the two are exactly equal, which is what
  // TouchCommand tests to recognise it. The conversion happens when the command is made, not when
  // the finger goes down.
  const engine::Vector2 to = drag ? input.ReferencePointToScreen({numbers[2], numbers[3]}) : from;
  return std::make_unique<TouchCommand>(nextFinger++, from, to, seconds);
}

std::unique_ptr<ScriptCommand> MakePad(const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) {
  if (arguments.empty()) {
    error = "expected: pad BUTTON [SECONDS] or pad AXIS VALUE [SECONDS]";
    return nullptr;
  }
  // Button names are tried before axis names, so a name known to both would mean the button.
  if (const auto button = engine::PadButtonFromName(arguments[0])) {
    double seconds = 0.0;
    if (arguments.size() > 2 || (arguments.size() == 2 && !ParseSeconds(arguments[1], seconds))) {
      error = "expected: pad BUTTON [SECONDS]";
      return nullptr;
    }
    const auto duration = arguments.size() == 2 ? std::optional<double>(seconds) : std::nullopt;
    return std::make_unique<PressCommand>(Events{engine::PadConnected{SCRIPT_PAD}, PadButtonEvent(*button, true)},
                                          Events{PadButtonEvent(*button, false)}, duration);
  }
  if (const auto axis = engine::PadAxisFromName(arguments[0])) {
    float value = 0.0f;
    double seconds = 0.0;
    // The range check guards the value because it is sent as the raw stick position. Unlike
    // `hold`, nothing here makes up for the dead zone.
    if (arguments.size() < 2 || arguments.size() > 3 || !ParseNumber(arguments[1], value) || value < -1.0f || value > 1.0f ||
        (arguments.size() == 3 && !ParseSeconds(arguments[2], seconds))) {
      error = "expected: pad AXIS VALUE(-1..1) [SECONDS]";
      return nullptr;
    }
    Events begin{engine::PadConnected{SCRIPT_PAD}, PadAxisEvent(*axis, value)};
    // Without a time the stick stays where it was put, as a thumb holding it would.
    if (arguments.size() == 2) return std::make_unique<PressCommand>(std::move(begin), Events{}, std::nullopt);
    // With a time given, the stick returns to the centre once it has passed.
    return std::make_unique<PressCommand>(std::move(begin), Events{PadAxisEvent(*axis, 0.0f)}, seconds);
  }
  error = "no pad button or axis is called '" + arguments[0] + "'";
  return nullptr;
}

}  // namespace

void RegisterInputCommands(ScriptRegistry& registry) {
  registry.AddCommand("key", MakeKey);
  registry.AddCommand("press", MakePress);
  registry.AddCommand("hold", MakeHold);
  // Both touch commands share MakeTouch; the flag chooses two words for a tap or five for a drag.
  registry.AddCommand("tap", [](const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) {
    return MakeTouch(arguments, context, error, false);
  });
  registry.AddCommand("drag", [](const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) {
    return MakeTouch(arguments, context, error, true);
  });
  registry.AddCommand("pad", MakePad);
}

}  // namespace app
