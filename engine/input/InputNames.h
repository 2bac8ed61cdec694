#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputCodes.h"

namespace engine {

/// Keys by the platform's names ("Space", "Return", "Left", "A", "Keypad Enter"),
/// ignoring case; absent for a name no key has.
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyName(Key key);

/// Pad buttons and axes by the controller mapping's names ("a", "dpleft", "start",
/// "leftx", "righttrigger"), ignoring case.
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string PadButtonName(PadButton button);
std::string PadAxisName(PadAxis axis);

}  // namespace engine
