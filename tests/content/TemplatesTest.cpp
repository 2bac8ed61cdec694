// Every object template the story instantiates comes up whole in a running engine: its
// component types exist, its fields are known to them, and everything it draws (the
// sprites, the animator's controller and every frame of every state) loads, all without
// a single warning or error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/FrameworkFixture.h"

namespace content_tests {
namespace {

const std::filesystem::path TEMPLATES_DIR = std::filesystem::path(LUMENHOLD_CONTENT_DIR) / "templates";

std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TEMPLATES_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(std::filesystem::relative(entry.path(), TEMPLATES_DIR).replace_extension().generic_string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Engine lines carry their severity to the sink; framework lines carry it in their tag.
class TemplatesTest : public FrameworkTest, public testing::WithParamInterface<std::string> {
 protected:
  TemplatesTest() {
    // What the fixture's own setting up said (the language set without a running game).
    log.Clear();
    engine::log::SetSink([this](engine::log::Severity severity, std::string_view message) {
      if (severity == engine::log::Severity::Error || severity == engine::log::Severity::Warning) {
        problems.emplace_back(message);
      }
    });
  }

  std::string Problems() const {
    std::string text;
    for (const auto& line : problems) text += line + "\n";
    for (const auto& line : log.Lines()) {
      if (line.find("][Error]: ") != std::string::npos || line.find("][Warning]: ") != std::string::npos) {
        text += line + "\n";
      }
    }
    return text;
  }

  std::vector<std::string> problems;
};

TEST_P(TemplatesTest, ComesUpWithEverythingItDrawsAndNoWarningOrError) {
  engine::GameObject* root = engine.Instantiate(GetParam());
  ASSERT_NE(root, nullptr) << Problems();
  RunFrames(3);

  std::vector<engine::SpriteRenderer*> renderers;
  root->GetComponentsInChildren(renderers, true);
  for (engine::SpriteRenderer* renderer : renderers) {
    if (!renderer->SpriteName().empty()) {
      EXPECT_NE(renderer->GetSprite(), nullptr) << renderer->GetGameObject().Path() << ": " << renderer->SpriteName();
    }
  }
  std::vector<engine::Animator*> animators;
  root->GetComponentsInChildren(animators, true);
  for (engine::Animator* animator : animators) {
    const engine::AnimatorController* controller = animator->Controller();
    ASSERT_NE(controller, nullptr) << animator->GetGameObject().Path();
    for (const auto& state : controller->states) {
      for (const auto& sprite : state.sprites) {
        EXPECT_NE(engine.GetRenderer().Sprites().Find(sprite), nullptr) << state.name << ": " << sprite;
      }
    }
  }
  EXPECT_EQ(Problems(), "");
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Content, TemplatesTest, testing::ValuesIn(TemplateNames()), TestName);

}  // namespace
}  // namespace content_tests
