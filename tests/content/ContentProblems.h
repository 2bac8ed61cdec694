#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/LogCapture.h"

namespace content_tests {

/// Every warning and error said while it lives: the engine's, taken from its sink, and
/// the framework's, which carry their level in their tag.
class ContentProblems {
 public:
  explicit ContentProblems(const LogCapture& log) : _log(log) {
    engine::log::SetSink([this](engine::log::Severity severity, std::string_view message) {
      if (severity == engine::log::Severity::Error || severity == engine::log::Severity::Warning) {
        _engineLines.emplace_back(message);
      }
    });
  }
  ~ContentProblems() { engine::log::SetSink({}); }
  ContentProblems(const ContentProblems&) = delete;
  ContentProblems& operator=(const ContentProblems&) = delete;

  /// One line each; empty when nothing went wrong.
  std::string Text() const {
    std::string text;
    for (const auto& line : _engineLines) text += line + "\n";
    for (const auto& line : _log.Lines()) {
      if (line.find("][Error]: ") != std::string::npos || line.find("][Warning]: ") != std::string::npos) {
        text += line + "\n";
      }
    }
    return text;
  }

 private:
  const LogCapture& _log;
  std::vector<std::string> _engineLines;
};

/// Everything `root` draws loads: every named sprite, and every frame of every state of
/// every animator's controller (hidden objects included).
inline void ExpectEverythingItDrawsLoads(engine::Engine& engine, const engine::GameObject& root) {
  std::vector<engine::SpriteRenderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  for (engine::SpriteRenderer* renderer : renderers) {
    if (!renderer->SpriteName().empty()) {
      EXPECT_NE(renderer->GetSprite(), nullptr) << renderer->GetGameObject().Path() << ": " << renderer->SpriteName();
    }
  }
  std::vector<engine::Animator*> animators;
  root.GetComponentsInChildren(animators, true);
  for (engine::Animator* animator : animators) {
    const engine::AnimatorController* controller = animator->Controller();
    ASSERT_NE(controller, nullptr) << animator->GetGameObject().Path();
    for (const auto& state : controller->states) {
      for (const auto& sprite : state.sprites) {
        EXPECT_NE(engine.GetRenderer().Sprites().Find(sprite), nullptr) << state.name << ": " << sprite;
      }
    }
  }
}

}  // namespace content_tests
