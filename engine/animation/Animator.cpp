/*
 * Runs a loaded state machine against an array of parameter values, where each parameter, whatever
 * its type, is one float in `_values` at the index it has in the controller. Setters and getters
 * reach it through Lookup, which checks name and type. LateUpdate then tests the transitions in
 * order and either enters a new state or advances the clock of the current one; both ways end in
 * ShowSprite, which works out the frame from `_stateTime`. Until Awake has loaded a controller,
 * updates do nothing.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<Animator>("Animator");

using Type = AnimatorController::ParameterType;
using Test = AnimatorController::Condition::Test;

// Frame times summed in floats fall just short of a frame's end (10 x 0.01 < 0.1).
constexpr float FRAME_TOLERANCE = 1e-4f;
}  // namespace

void Animator::DeclareFields(FieldList<Animator>& fields) { fields.Asset("controller", &Animator::_controllerName, "animator"); }

void Animator::Awake() {
  _controller = AnimatorController::Load(GetEngine().GetResources(), _controllerName);
  if (!_controller) return;
  _values.clear();
  for (const auto& parameter : _controller->parameters) _values.push_back(parameter.defaultValue);
  Enter(_controller->entry);
}

// The type has to match too, so SetBool on an Int parameter changes nothing. `_warned` holds names
// alone: after the first miss a name stays silent, even when asked for as another type. A call
// made before Awake also misses and uses up that one warning.
std::optional<std::size_t> Animator::Lookup(std::string_view name, Type type) const {
  if (_controller) {
    const auto found = _controller->FindParameter(name);
    if (found && _controller->parameters[*found].type == type) return found;
  }
  if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
    _warned.emplace_back(name);
    log::Warning("Animator on '" + GetGameObject().Name() + "' has no parameter '" + std::string(name) + "' of that type");
  }
  return std::nullopt;
}

void Animator::Set(std::string_view name, Type type, float value) {
  if (const auto index = Lookup(name, type)) _values[*index] = value;
}

void Animator::SetInteger(std::string_view name, int value) { Set(name, Type::Int, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) { Set(name, Type::Bool, value ? 1.0f : 0.0f); }
void Animator::SetFloat(std::string_view name, float value) { Set(name, Type::Float, value); }
void Animator::SetTrigger(std::string_view name) { Set(name, Type::Trigger, 1.0f); }
void Animator::ResetTrigger(std::string_view name) { Set(name, Type::Trigger, 0.0f); }

int Animator::GetInteger(std::string_view name) const {
  const auto index = Lookup(name, Type::Int);
  return index ? static_cast<int>(_values[*index]) : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const auto index = Lookup(name, Type::Bool);
  return index && _values[*index] != 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
  const auto index = Lookup(name, Type::Float);
  return index ? _values[*index] : 0.0f;
}

std::string_view Animator::CurrentState() const { return _controller ? std::string_view(_controller->states[_state].name) : ""; }

std::string_view Animator::CurrentSprite() const {
  if (!_controller) return "";
  const AnimatorController::State& state = _controller->states[_state];
  // With 4 sprites at 10 frames per second, 0.25 s gives floor(2.5001), frame 2. At 1.0 s the raw
  // frame is 10, which a looping state wraps to 2 and any other holds at 3.
  const auto frames = static_cast<long>(state.sprites.size());
  auto frame = static_cast<long>(std::floor(_stateTime * state.framesPerSecond + FRAME_TOLERANCE));
  frame = state.loop ? frame % frames : std::min(frame, frames - 1);
  return state.sprites[static_cast<std::size_t>(frame)];
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const float value = _values[condition.parameter];
  switch (condition.test) {
    case Test::True:
    case Test::Set: return value != 0.0f;
    case Test::False: return value == 0.0f;
    // Integers are stored as floats, so this comparison is exact for them up to 16,777,216 in
    // size.
    case Test::Equals: return value == condition.value;
    case Test::NotEquals: return value != condition.value;
    case Test::Greater: return value > condition.value;
    case Test::Less: return value < condition.value;
  }
  return false;
}

void Animator::Enter(std::size_t state) {
  _state = state;
  _stateTime = 0.0f;
  ShowSprite();
}

void Animator::ShowSprite() {
  SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
  const std::string_view sprite = CurrentSprite();
  // The name check skips SetSprite while the frame stays the same.
  if (renderer != nullptr && renderer->SpriteName() != sprite) renderer->SetSprite(std::string(sprite));
}

void Animator::LateUpdate() {
  if (!_controller) return;
  const AnimatorController::State& playing = _controller->states[_state];
  // Three sprites at 10 frames per second end at 0.3 s, once the last has had its full time. The
  // clock does not yet include this frame's delta.
  const bool ended = !playing.loop && _stateTime * playing.framesPerSecond + FRAME_TOLERANCE >= static_cast<float>(playing.sprites.size());
  for (const auto& transition : _controller->transitions) {
    if (transition.from != _state && transition.from != AnimatorController::ANY_STATE) continue;
    // A transition from any state into the state playing would restart it every frame.
    if (transition.from == AnimatorController::ANY_STATE && transition.to == _state && transition.conditions.empty()) continue;
    if (transition.afterEnd && !ended) continue;
    if (!std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const auto& c) { return Holds(c); })) continue;
    // Triggers are cleared only after all conditions have held; clearing them while testing would
    // lose one whenever a later condition of the same transition failed.
    for (const auto& condition : transition.conditions) {
      if (condition.test == Test::Set) _values[condition.parameter] = 0.0f;
    }
    Enter(transition.to);
    // Going on would test the remaining transitions with `playing` and `ended` of the state just
    // left. The new state also keeps its clock at 0 for this frame, so its first sprite gets its
    // full time.
    return;
  }
  _stateTime += static_cast<float>(GetEngine().GetTime().DeltaTime());
  ShowSprite();
}

}  // namespace engine
