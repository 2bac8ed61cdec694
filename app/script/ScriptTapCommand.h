#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/script/ScriptRegistry.h"
#include "engine/math/Vector2.h"

namespace app {

/// A phone player's tap on a point found when it happens (a button where it is now): the
/// finger goes down in the first frame and is lifted there in the next. Fails when there
/// is no such point, with `failure` as the message.
class ScriptTapCommand final : public ScriptCommand {
 public:
  /// A screen point (pixels from the lower-left corner, y up), or none.
  using FindPoint = std::function<std::optional<engine::Vector2>(ScriptContext&)>;

  ScriptTapCommand(FindPoint findPoint, std::string failure)
      : _findPoint(std::move(findPoint)), _failure(std::move(failure)) {}

  StepResult Step(ScriptContext& context) override;

 private:
  FindPoint _findPoint;
  std::string _failure;
  std::optional<engine::Vector2> _down;
};

}  // namespace app
