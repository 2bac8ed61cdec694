#pragma once

#include <string_view>

namespace engine {
class Engine;
}

/// The engine the framework's class-wide services work on: the one that runs the
/// scheduler object. Null, with an error line naming `caller`, while there is no
/// scheduler object.
engine::Engine* TavrinRunningEngine(std::string_view caller);
