/*
 * Converts keys, pad buttons and pad axes to and from SDL's names by casting between the engine's
 * enums and SDL's. The casts hold only while both sides number their members alike, which the
 * assertions check at compile time. Lookups turn SDL's unknown or invalid code into an absent
 * value, so callers need no SDL constants.
 */
#include "engine/input/InputNames.h"

#include <SDL.h>

namespace engine {

// These sample single members and the totals, so an edit that shifts the numbering at one of them
// stops the build instead of mapping names to the wrong codes.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::F12) == SDL_SCANCODE_F12 && static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER && static_cast<int>(Key::RightGui) == SDL_SCANCODE_RGUI);
static_assert(KEY_COUNT == SDL_NUM_SCANCODES);
static_assert(PAD_BUTTON_COUNT == SDL_CONTROLLER_BUTTON_MAX && static_cast<int>(PadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(PAD_AXIS_COUNT == SDL_CONTROLLER_AXIS_MAX && static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

std::optional<Key> KeyFromName(std::string_view name) {
  // A string_view need not end in a null character, which SDL's C function requires, hence the
  // copy.
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return static_cast<Key>(code);
}

// SDL gives an empty string, not null, for a scancode without a name, so no check is needed here.
std::string KeyName(Key key) { return SDL_GetScancodeName(static_cast<SDL_Scancode>(key)); }

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return static_cast<PadButton>(button);
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
  if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  return static_cast<PadAxis>(axis);
}

std::string PadButtonName(PadButton button) {
  // SDL returns null for a button it has no name for, and a std::string must not be built from
  // null.
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name != nullptr ? name : "";
}

std::string PadAxisName(PadAxis axis) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
  return name != nullptr ? name : "";
}

}  // namespace engine
