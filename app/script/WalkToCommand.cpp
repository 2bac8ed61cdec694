#include "app/script/WalkToCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

#include "app/script/WalkPlanner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/story/ActManager.h"
#include "game/story/BaseAct.h"
#include "game/story/BaseTrigger.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"

namespace app {

namespace {

// Cells of at least this size, and no more than this many along the longer side, so a
// plan stays quick in the largest act.
constexpr float MINIMUM_CELL_SIZE = 4.0f;
constexpr float MAXIMUM_CELLS_PER_SIDE = 400.0f;
// Kept between his edge and a wall beyond what the grid needs.
constexpr float WALL_MARGIN = 1.0f;
// Covering less than this share of the way the stick asked for, over this many steered
// seconds, is being stuck.
constexpr float HEADWAY_SHARE = 0.5f;
constexpr double STUCK_SECONDS = 0.5;
// Further than this from where he was first steered, the stick has moved him.
constexpr float MOVED_DISTANCE = 1.0f;
// With no way to the goal, the next plan is tried after this long (a door may open).
constexpr double NO_WAY_RETRY_SECONDS = 1.0;

double Now(ScriptContext& context) { return context.engine.GetTime().RealTimeSinceStart(); }

engine::Vector2 PlaceOf(const engine::GameObject& object) {
  const engine::Vector3 position = object.GetTransform().Position();
  return {position.x, position.y};
}

// His feet: the middle of the collider his ray casts start from.
engine::Vector2 Feet(const Husband& husband) {
  if (const engine::CircleCollider2D* collider = husband.Collider()) return collider->WorldBounds().center;
  return PlaceOf(husband.GetGameObject());
}

float Radius(const Husband& husband) {
  const engine::CircleCollider2D* collider = husband.Collider();
  return collider != nullptr ? collider->Radius() : 0.0f;
}

bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

engine::GameObject* FindActiveByName(engine::GameObject& object, const std::string& name) {
  if (!object.IsActiveInHierarchy()) return nullptr;
  if (object.Name() == name) return &object;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (engine::GameObject* found = FindActiveByName(object.Child(i), name)) return found;
  }
  return nullptr;
}

// A name anywhere in the act, or a path from the act's scene root or from the act object.
engine::GameObject* FindInAct(engine::Engine& engine, engine::GameObject& act, const std::string& nameOrPath) {
  if (nameOrPath.find('/') == std::string::npos) return FindActiveByName(act, nameOrPath);
  engine::GameObject* found = act.FindChild(nameOrPath);
  if (found == nullptr || !found->IsActiveInHierarchy()) found = engine.FindObject(nameOrPath);
  return found != nullptr && found->IsActiveInHierarchy() && IsWithin(found, act) ? found : nullptr;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

std::string Point(engine::Vector2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(point.x), static_cast<double>(point.y));
  return text;
}

struct Solids {
  std::vector<engine::Bounds2D> boxes;
  std::vector<WalkCircle> circles;
};

engine::Bounds2D Enclose(engine::Bounds2D box, engine::Vector2 low, engine::Vector2 high) {
  const engine::Vector2 min{std::min(box.Min().x, low.x), std::min(box.Min().y, low.y)};
  const engine::Vector2 max{std::max(box.Max().x, high.x), std::max(box.Max().y, high.y)};
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

// The act's enabled, solid colliders on active objects, his own left out; a rotated box
// counts as the box around it. `area` grows to take them in.
Solids CollectSolids(const engine::GameObject& act, const Husband& husband, engine::Bounds2D& area) {
  std::vector<engine::Collider2D*> colliders;
  act.GetComponentsInChildren(colliders);
  Solids solids;
  for (const engine::Collider2D* collider : colliders) {
    if (!collider->IsEnabled() || collider->IsTrigger() ||
        IsWithin(&collider->GetGameObject(), husband.GetGameObject()))
      continue;
    const engine::Bounds2D bounds = collider->WorldBounds();
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider)) {
      solids.circles.push_back({bounds.center, circle->Radius()});
    } else {
      solids.boxes.push_back(bounds);
    }
    area = Enclose(area, bounds.Min(), bounds.Max());
  }
  return solids;
}

}  // namespace

StepResult WalkToCommand::Step(ScriptContext& context) {
  if (!_deadline) _deadline = Now(context) + _timeoutSeconds;
  Husband* husband = GameManager::GetHusband();
  if (!_resolved) {
    std::string failure;
    if (!ResolveTarget(context, failure)) return Finish(context, StepResult::Failed(failure));
  }
  StepResult over;
  if (_resolved && IsOver(husband, over)) return Finish(context, over);
  if (Now(context) + 1e-9 >= *_deadline) {
    return Finish(context, StepResult::Failed("not there after " + Seconds(_timeoutSeconds) + ": " + Where(husband)));
  }
  if (!_resolved || husband == nullptr || !InputManager::IsGameInputEnabled()) {
    _steering->Release(context.engine);
    return StepResult::Running();
  }
  Steer(context, *husband);
  return StepResult::Running();
}

bool WalkToCommand::ResolveTarget(ScriptContext& context, std::string& failure) {
  BaseAct* act = ActManager::CurrentActObject();
  // Until an act shows, there is nothing to look in yet: the walk waits.
  if (act == nullptr) return true;
  engine::GameObject* target = FindInAct(context.engine, act->GetGameObject(), _targetName);
  if (target == nullptr) {
    failure = "no active object '" + _targetName + "' in the act showing (" + act->GetGameObject().Name() + ")";
    return false;
  }
  _target = target;
  _act = act;
  _resolved = true;
  return true;
}

bool WalkToCommand::IsOver(Husband* husband, StepResult& result) {
  engine::GameObject* target = _target.Get();
  if (target == nullptr || !target->IsActiveInHierarchy()) {
    if (ActManager::CurrentActObject() != _act.Get()) {
      result = StepResult::Done();
    } else {
      result = StepResult::Failed("'" + _targetName + "' is no longer active: " + Where(husband));
    }
    return true;
  }
  if (husband == nullptr) return false;
  const BaseTrigger* zone = husband->ActiveTrigger();
  if (zone != nullptr && IsWithin(&zone->GetGameObject(), *target)) {
    result = StepResult::Done();
    return true;
  }
  const engine::Vector2 aim = _aim.value_or(PlaceOf(*target));
  if (engine::Vector2::Distance(Feet(*husband), aim) <= ARRIVAL_DISTANCE) {
    result = StepResult::Done();
    return true;
  }
  return false;
}

void WalkToCommand::Steer(ScriptContext& context, Husband& husband) {
  engine::Engine& engine = context.engine;
  const engine::Vector2 feet = Feet(husband);
  // Headway is judged over the frames he was steered in; standing still while the game
  // input was off or time stood still is not being stuck.
  if (_steering->IsHeld()) {
    if (!_startFeet) _startFeet = feet;
    _hasMoved = _hasMoved || engine::Vector2::Distance(feet, *_startFeet) > MOVED_DISTANCE;
    const double frameSeconds = engine.GetTime().DeltaTime();
    _steeredSeconds += frameSeconds;
    _expectedTravel += _requestedSpeed * static_cast<float>(frameSeconds);
    if (_steeredSeconds >= STUCK_SECONDS) {
      const bool stuck = engine::Vector2::Distance(feet, _progressFeet) < HEADWAY_SHARE * _expectedTravel;
      StartHeadway(feet);
      if (stuck) {
        LearnWhatBlocks(engine, husband, feet);
        _planned = false;
      }
    }
  } else {
    StartHeadway(feet);
  }
  const engine::Vector2 goal = PlaceOf(*_target);
  if (_planned && engine::Vector2::Distance(goal, _goalPlanned) > 2.0f * _cellSize) _planned = false;
  if (!_planned && Now(context) >= _retryPlanAt) Plan(context, husband, feet);
  if (_way.empty()) {
    _steering->Release(engine);
    return;
  }

  // Past the points he is close to, unless it is the last one.
  const float speedX = std::max(husband.Speed.x, 1.0f);
  const float speedY = std::max(husband.Speed.y, 1.0f);
  const double frameSeconds = engine.GetTime().DeltaTime();
  const float stride = static_cast<float>(frameSeconds) * std::max(speedX, speedY);
  while (_next + 1 < _way.size() && engine::Vector2::Distance(feet, _way[_next]) <= std::max(_cellSize, stride))
    ++_next;
  const engine::Vector2 toward = _way[_next] - feet;
  const float distance = toward.Length();
  if (distance <= 0.0f) {
    _steering->Release(engine);
    return;
  }
  // Each axis has its own speed: lean the stick so the walk goes straight at the point.
  engine::Vector2 movement = engine::Vector2{toward.x / speedX, toward.y / speedY}.Normalized();
  const engine::Vector2 step{movement.x * speedX * static_cast<float>(frameSeconds),
                             movement.y * speedY * static_cast<float>(frameSeconds)};
  if (_next + 1 == _way.size() && step.Length() > distance) movement = movement * (distance / step.Length());
  _heading = toward / distance;
  const engine::Vector2 read = _steering->Hold(engine, movement);
  _requestedSpeed = engine::Vector2{read.x * speedX, read.y * speedY}.Length();
}

void WalkToCommand::StartHeadway(engine::Vector2 feet) {
  _progressFeet = feet;
  _steeredSeconds = 0.0;
  _expectedTravel = 0.0f;
}

void WalkToCommand::LearnWhatBlocks(engine::Engine& engine, const Husband& husband, engine::Vector2 feet) {
  // His own ray casts look along each axis; look there and straight ahead.
  const float reach = Radius(husband) + 3.0f * _cellSize;
  const engine::Vector2 alongX{_heading.x > 0.0f ? 1.0f : -1.0f, 0.0f};
  const engine::Vector2 alongY{0.0f, _heading.y > 0.0f ? 1.0f : -1.0f};
  bool found = false;
  for (const engine::Vector2 direction : {_heading, alongX, alongY}) {
    std::array<engine::RaycastHit2D, Husband::RAYCAST_OBJECT_LIMIT> hits;
    const std::size_t count = engine.Physics().Raycast(feet, direction, reach, std::span(hits));
    for (std::size_t i = 0; i < count; ++i) {
      if (hits[i].isTrigger || hits[i].collider == nullptr || IsWithin(hits[i].gameObject, husband.GetGameObject()))
        continue;
      _learnedBlocks.push_back(hits[i].collider->WorldBounds());
      found = true;
      break;
    }
  }
  // Nothing solid in sight: the spot ahead of him stands for whatever holds him.
  if (!found)
    _learnedBlocks.push_back({feet + _heading * (Radius(husband) + _cellSize), {_cellSize * 0.5f, _cellSize * 0.5f}});
}

void WalkToCommand::Plan(ScriptContext& context, Husband& husband, engine::Vector2 feet) {
  const engine::Vector2 goal = PlaceOf(*_target);
  const float radius = Radius(husband);
  engine::Bounds2D area = Enclose({feet, {}}, goal, goal);
  const Solids solids = CollectSolids(_act->GetGameObject(), husband, area);
  _cellSize = std::max(MINIMUM_CELL_SIZE, 2.0f * std::max(area.extents.x, area.extents.y) / MAXIMUM_CELLS_PER_SIDE);
  const float fullClearance = radius + _cellSize * 0.7072f + WALL_MARGIN;
  area.extents += engine::Vector2{fullClearance + 2.0f * _cellSize, fullClearance + 2.0f * _cellSize};

  // First with room to spare everywhere; a passage narrower than that is tried at his
  // bare radius.
  _way.clear();
  _aim.reset();
  for (const float clearance : {fullClearance, radius + WALL_MARGIN}) {
    WalkPlanner planner(area, _cellSize, clearance);
    for (const engine::Bounds2D& box : solids.boxes) planner.AddBox(box);
    for (const WalkCircle& circle : solids.circles) planner.AddCircle(circle);
    for (const engine::Bounds2D& box : _learnedBlocks) planner.AddBox(box);
    const auto aim = planner.NearestFree(goal);
    const auto way = aim ? planner.FindPath(feet, *aim) : std::nullopt;
    if (way) {
      _way = *way;
      _aim = aim;
      break;
    }
  }
  _next = 0;
  _goalPlanned = goal;
  _noWay = _way.empty();
  _planned = !_noWay;
  if (_noWay) _retryPlanAt = Now(context) + NO_WAY_RETRY_SECONDS;
}

StepResult WalkToCommand::Finish(ScriptContext& context, StepResult result) {
  _steering->Release(context.engine);
  return result;
}

std::string WalkToCommand::Where(Husband* husband) const {
  std::string where =
      husband != nullptr ? "Jonas stood at " + Point(Feet(*husband)) : std::string("there is no husband");
  if (const engine::GameObject* target = _target.Get())
    where += ", the goal '" + _targetName + "' at " + Point(PlaceOf(*target));
  else
    where += ", the goal '" + _targetName + "' not found yet";
  if (_noWay) where += " (no way leads there)";
  if (_startFeet && !_hasMoved) where += " (the stick never moved him)";
  return where;
}

}  // namespace app
