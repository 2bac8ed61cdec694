// A game pad through SDL's own controller mapping: a virtual joystick that SDL maps as
// a game controller, read without any window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/SdlInputEvents.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

// Owns a virtual controller for one test. Attach plugs it in, and a Frame must follow before
// Joystick is used: only then has SDL's device event gone through the translator and the pad
// become known to the engine.
class PadTest : public testing::EngineTest {
 protected:
  PadTest() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
  ~PadTest() override {
    // The device is detached before the event subsystem is let go, and a negative index means
    // there is none to detach.
    if (_deviceIndex >= 0) SDL_JoystickDetachVirtual(_deviceIndex);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  void Attach() {
    _deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(_deviceIndex, 0) << SDL_GetError();
  }

  /// SDL's events of this frame, through the translation the window backend uses.
  void Frame() {
    // Lets SDL look at the virtual device, so that the values set since the last frame become
    // events to poll.
    SDL_JoystickUpdate();
    SDL_Event event;
    std::vector<PlatformEvent> events;
    while (SDL_PollEvent(&event) != 0) translator.Translate(event, nullptr, events);
    for (const PlatformEvent& translated : events) engine.GetPlatform().Inject(translated);
    engine.RunFrame();
  }

  // SDL finds only opened joysticks by instance id, so this is null until something has opened the
  // device.
  SDL_Joystick* Joystick() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(_deviceIndex)); }

  SdlInputEvents translator;
  int _deviceIndex = -1;
};

TEST_F(PadTest, VirtualControllerDrivesButtonsSticksAndTheInputMap) {
  Attach();
  Frame();
  ASSERT_EQ(engine.GetInput().PadCount(), 1u);
  SDL_Joystick* joystick = Joystick();
  ASSERT_NE(joystick, nullptr);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // Both axes full give a length of about 1.41, which is cut to 1 and leaves about 0.71 each;
  // hence the limit of 0.6 below.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Frame();
  InputPlayer* player = engine.GetInput().FindPlayer("Lumenhold");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(engine.GetInput().GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(player->GetButtonDown("Talk"));
  // Full left and full up (SDL's vertical axis points down, ours up), clipped to the circle.
  EXPECT_LT(player->GetAxis("Move Horizontal"), -0.6f);
  EXPECT_GT(player->GetAxis("Move Vertical"), 0.6f);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  // The stick goes back to its centre so that the d-pad alone makes the exact (1, 0).
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
  Frame();
  EXPECT_TRUE(player->GetButtonUp("Talk"));
  EXPECT_EQ(player->GetAxis2D("Move Horizontal", "Move Vertical"), Vector2(1, 0));
}

TEST_F(PadTest, UnpluggingThePadForgetsIt) {
  Attach();
  Frame();
  ASSERT_EQ(engine.GetInput().PadCount(), 1u);
  SDL_JoystickSetVirtualButton(Joystick(), SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  Frame();
  EXPECT_TRUE(engine.GetInput().GetPadButton(PadButton::B));
  ASSERT_EQ(SDL_JoystickDetachVirtual(_deviceIndex), 0);
  // Keeps the destructor from detaching the same device again.
  _deviceIndex = -1;
  Frame();
  EXPECT_EQ(engine.GetInput().PadCount(), 0u);
  EXPECT_FALSE(engine.GetInput().GetPadButton(PadButton::B));
}

}  // namespace
}  // namespace engine
