/*
 * Runs animators inside a headless engine whose clock moves 0.01 s a frame, so a count of frames
 * is an exact span of time. Make assembles an object with a controller and puts it in the scene; a
 * test then sets parameters, runs frames and reads back the state, the sprite or the captured log.
 * State changes are checked only after a frame has run, as that is when transitions are taken. The
 * last test needs no frames and feeds broken JSON straight to the controller's parser.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest()
      : engine(EngineConfig{std::filesystem::temp_directory_path(), {LUMENHOLD_TEST_DATA_DIR "/../animation/data"}},
               std::make_unique<HeadlessPlatform>(0.01)) {}

  // Sets the controller through the registered field reader, which takes the name as a JSON value.
  // This happens while the object is still detached, so the animator has its controller when it
  // joins the scene and shows its entry state before any frame has run. The reader's error text is
  // not checked here; the test of a missing controller looks at the log.
  Animator& Make(const std::string& controller = "TestWalker") {
    auto object = engine.CreateDetachedObject("Walker");
    object->AddComponent<SpriteRenderer>();
    Animator& animator = object->AddComponent<Animator>();
    nlohmann::json field = controller;
    FieldReadContext context;
    std::string error;
    ComponentRegistry::Instance().Find("Animator")->FindField("controller")->read(animator, field, context, error);
    // The scene takes ownership, but the object stays where it is in memory, so the animator
    // reference remains usable.
    engine.AddToActiveScene(std::move(object));
    return animator;
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }

  // Declared before the engine so that it is built first and destroyed last, and catches what the
  // engine logs while starting and stopping.
  testing::LogCapture logCapture;
  Engine engine;
};

// Each of the two idle sprites lasts 0.1 s, so twenty frames bring the loop back to its start.
TEST_F(AnimatorTest, EntryStateLoopsItsSpritesAtItsFrameRate) {
  Animator& animator = Make();
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_EQ(animator.CurrentSprite(), "idle_0");
  RunFrames(10);  // 0.1 s: the second sprite
  EXPECT_EQ(animator.CurrentSprite(), "idle_1");
  RunFrames(10);
  EXPECT_EQ(animator.CurrentSprite(), "idle_0");
}

TEST_F(AnimatorTest, TheSpriteRendererShowsTheCurrentSprite) {
  Animator& animator = Make();
  auto* renderer = animator.GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->SpriteName(), "idle_0");
  RunFrames(10);
  EXPECT_EQ(renderer->SpriteName(), "idle_1");
  animator.SetBool("IsWalking", true);
  // One frame must carry the change all the way: parameter, transition, new sprite and renderer.
  RunFrames(1);
  EXPECT_EQ(renderer->SpriteName(), "right_0");
}

TEST_F(AnimatorTest, TransitionsFollowParametersInTheSameFrame) {
  Animator& animator = Make();
  EXPECT_EQ(animator.GetInteger("Direction"), 3) << "the default";
  animator.SetBool("IsWalking", true);
  RunFrames(1);
  EXPECT_EQ(animator.CurrentState(), "WalkRight");
  EXPECT_EQ(animator.CurrentSprite(), "right_0");
  animator.SetFloat("Speed", 3.0f);
  RunFrames(1);
  EXPECT_EQ(animator.CurrentState(), "Run");
  animator.SetFloat("Speed", 0.0f);
  animator.SetBool("IsWalking", false);
  RunFrames(1);
  EXPECT_EQ(animator.CurrentState(), "Run") << "Run has no way out";

  // The first animator is stuck in Run, so the way left and the way back to Idle need a fresh one.
  Animator& second = Make();
  second.SetInteger("Direction", 1);
  second.SetBool("IsWalking", true);
  RunFrames(1);
  EXPECT_EQ(second.CurrentState(), "WalkLeft");
  second.SetBool("IsWalking", false);
  RunFrames(1);
  EXPECT_EQ(second.CurrentState(), "Idle");
}

// The first frame enters Wave, the second sprite shows 0.1 s later, and 0.21 s after entry the
// state is Idle again. The last count is 11 rather than 10 to step past the end instead of landing
// on it.
TEST_F(AnimatorTest, TriggerFiresOnceAndAOneShotStateReturnsAfterItsEnd) {
  Animator& animator = Make();
  animator.SetTrigger("Wave");
  RunFrames(1);
  EXPECT_EQ(animator.CurrentState(), "Wave");
  RunFrames(10);
  EXPECT_EQ(animator.CurrentSprite(), "wave_1");
  EXPECT_EQ(animator.CurrentState(), "Wave") << "the trigger was used up; the wave does not restart";
  RunFrames(11);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

// At normal speed 50 frames would change the sprite five times and end on idle_1. An even number
// of changes would end on idle_0 and prove nothing.
TEST_F(AnimatorTest, TimeScaleZeroHoldsTheFrame) {
  Animator& animator = Make();
  engine.GetTime().SetTimeScale(0.0);
  RunFrames(50);
  EXPECT_EQ(animator.CurrentSprite(), "idle_0");
}

// Two writes and one read of the same unknown name must give one warning between them. A known
// name used with the wrong type counts as unknown too, and the stored bool keeps its value.
TEST_F(AnimatorTest, UnknownParameterWarnsOncePerName) {
  Animator& animator = Make();
  animator.SetInteger("Mood", 2);
  animator.SetInteger("Mood", 3);
  animator.SetInteger("IsWalking", 1);
  EXPECT_FALSE(animator.GetBool("Mood"));
  EXPECT_EQ(logCapture.CountContaining("no parameter 'Mood'"), 1u);
  EXPECT_EQ(logCapture.CountContaining("no parameter 'IsWalking'"), 1u) << "a bool set as an integer";
  EXPECT_FALSE(animator.GetBool("IsWalking"));
}

TEST_F(AnimatorTest, MissingControllerIsLoggedAndTheAnimatorStaysIdle) {
  Animator& animator = Make("NoSuchController");
  // More than one frame, so that a lookup repeated every frame would show up as extra log lines.
  RunFrames(2);
  EXPECT_EQ(animator.Controller(), nullptr);
  EXPECT_EQ(animator.CurrentSprite(), "");
  EXPECT_EQ(logCapture.CountContaining("Animator 'NoSuchController' not found"), 1u);
}

// One log capture serves all the cases and each message must occur exactly once, so a new case
// needs a message that no other case produces. The last case expects the JSON library's own type
// error, which must end as a log line and an empty result, not as an exception leaving FromJson.
TEST_F(AnimatorTest, BrokenControllersNameTheFault) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"entry": "A", "states": []})", "no states"},
      {R"({"entry": "B", "states": [{"name": "A", "sprites": ["a"]}]})", "'entry' must name a state"},
      {R"({"entry": "A", "states": [{"name": "A", "sprites": []}]})", "state 'A' needs a list of sprites"},
      {R"({"entry": "A", "states": [{"name": "A", "sprites": ["a"]}], "transitions": [{"from": "A", "to": "C"}]})", "no such state"},
      {R"({"parameters": [{"name": "P", "type": "Bool"}], "entry": "A", "states": [{"name": "A", "sprites": ["a"]}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "is": "Greater"}]}]})", "does not fit its type"},
      {R"({"entry": "A", "states": [{"name": 5, "sprites": ["a"]}]})", "type must be string"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "test")) << c.json;
    EXPECT_EQ(logCapture.CountContaining(c.message), 1u) << c.message;
  }
}

}  // namespace
}  // namespace engine
