#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptRegistry.h"
#include "app/script/ScriptSteering.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Bounds2D.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class BaseAct;
class Husband;

namespace app {

/// `walk-to OBJECT [SECONDS]`: steers Jonas to an active object of the act showing (a
/// name, or a path from the act's scene root) around the act's solid colliders, as a
/// player would: with the pad's left stick, or on phones a finger on the on-screen
/// joystick (`ScriptSteering`); he is never put anywhere.
///
/// The way is planned on a grid of the act's enabled, solid colliders on active objects
/// (`WalkPlanner`, at his collider's radius) and planned again when he makes no headway
/// for a while, with the spot he pushed against taken as solid. It is done when he stands
/// within a few units of the object (of the nearest free spot when the object's own place
/// is solid), when the zone he stands in is the object or one of its children, or when an
/// act change hid the object (he walked through a passage). It fails after SECONDS of
/// simulated real time (default 30), naming where he stood and the goal. While game input
/// is off (a conversation, an act loading) he stands, the stick is let go and the time
/// runs on. The stick is let go when the walk ends either way.
class WalkToCommand final : public ScriptCommand {
 public:
  static constexpr double DEFAULT_TIMEOUT_SECONDS = 30.0;
  /// How close to the goal counts as there, world units.
  static constexpr float ARRIVAL_DISTANCE = 6.0f;

  WalkToCommand(std::string target, double timeoutSeconds, std::unique_ptr<ScriptSteering> steering)
      : _targetName(std::move(target)), _timeoutSeconds(timeoutSeconds), _steering(std::move(steering)) {}

  StepResult Step(ScriptContext& context) override;

 private:
  /// Finds the object in the act showing; false with `failure` set when it is not there.
  bool ResolveTarget(ScriptContext& context, std::string& failure);
  /// Whether the walk is over; `result` says how.
  bool IsOver(Husband* husband, StepResult& result);
  void Steer(ScriptContext& context, Husband& husband);
  void Plan(ScriptContext& context, Husband& husband, engine::Vector2 feet);
  void StartHeadway(engine::Vector2 feet);
  /// Takes the solid colliders right before him as part of the act's walls.
  void LearnWhatBlocks(engine::Engine& engine, const Husband& husband, engine::Vector2 feet);
  StepResult Finish(ScriptContext& context, StepResult result);
  std::string Where(Husband* husband) const;

  std::string _targetName;
  double _timeoutSeconds;
  std::unique_ptr<ScriptSteering> _steering;
  std::optional<double> _deadline;
  bool _resolved = false;
  engine::Ref<engine::GameObject> _target;
  engine::Ref<BaseAct> _act;

  // The way planned: points to walk through, the next one, and where it ends.
  std::vector<engine::Vector2> _way;
  std::size_t _next = 0;
  bool _planned = false;
  std::optional<engine::Vector2> _aim;
  engine::Vector2 _goalPlanned;
  float _cellSize = 0.0f;
  bool _noWay = false;
  double _retryPlanAt = 0.0;
  // Spots he pushed against without getting on, taken as solid from then on.
  std::vector<engine::Bounds2D> _learnedBlocks;
  // Headway: where he stood when it was last judged, the steered seconds since and the
  // way the stick asked for in them; the stick's heading and speed (units per second).
  engine::Vector2 _progressFeet;
  double _steeredSeconds = 0.0;
  float _expectedTravel = 0.0f;
  engine::Vector2 _heading;
  float _requestedSpeed = 0.0f;
  // Where he stood when first steered, and whether he ever got away from there.
  std::optional<engine::Vector2> _startFeet;
  bool _hasMoved = false;
};

}  // namespace app
