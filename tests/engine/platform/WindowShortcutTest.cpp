// F11 and Alt+Enter toggle fullscreen in the window and never reach the game. Runs on
// SDL's dummy video driver, which makes windows without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <variant>

#include "engine/platform/SdlPlatform.h"

namespace engine {
namespace {

SDL_Event KeyEvent(SDL_Scancode key, bool down, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  event.key.keysym.mod = modifiers;
  return event;
}

class WindowShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = SdlPlatform::Create({});
    if (!platform) GTEST_SKIP() << "no video driver to open a window with";
  }

  std::vector<Key> KeysAfter(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) SDL_PushEvent(&event);
    std::vector<PlatformEvent> out;
    platform->PollEvents(out);
    std::vector<Key> keys;
    for (const PlatformEvent& event : out) {
      if (const auto* key = std::get_if<KeyChanged>(&event)) keys.push_back(key->key);
    }
    return keys;
  }
  bool IsFullscreen() const { return (SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN) != 0; }

  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(WindowShortcutTest, F11TogglesFullscreenAndIsKeptFromTheGame) {
  EXPECT_TRUE(KeysAfter({KeyEvent(SDL_SCANCODE_F11, true), KeyEvent(SDL_SCANCODE_F11, false)}).empty());
  EXPECT_TRUE(IsFullscreen());
  KeysAfter({KeyEvent(SDL_SCANCODE_F11, true), KeyEvent(SDL_SCANCODE_F11, false)});
  EXPECT_FALSE(IsFullscreen());
}

TEST_F(WindowShortcutTest, AltEnterTogglesButEnterAloneReachesTheGame) {
  // The Enter of Alt+Enter is kept from the game, its release too, even once Alt is up.
  EXPECT_EQ(KeysAfter({KeyEvent(SDL_SCANCODE_LALT, true), KeyEvent(SDL_SCANCODE_RETURN, true, KMOD_LALT),
                       KeyEvent(SDL_SCANCODE_LALT, false), KeyEvent(SDL_SCANCODE_RETURN, false)}),
            (std::vector<Key>{Key::LeftAlt, Key::LeftAlt}));
  EXPECT_TRUE(IsFullscreen());
  EXPECT_EQ(KeysAfter({KeyEvent(SDL_SCANCODE_RETURN, true), KeyEvent(SDL_SCANCODE_RETURN, false)}),
            (std::vector<Key>{Key::Return, Key::Return}));
  EXPECT_TRUE(IsFullscreen());
}

}  // namespace
}  // namespace engine
