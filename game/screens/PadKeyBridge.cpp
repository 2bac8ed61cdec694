#include "game/screens/PadKeyBridge.h"

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

const bool registered = engine::RegisterComponent<PadKeyBridge>("PadKeyBridge");

constexpr std::array<std::pair<engine::PadButton, engine::Key>, 6> KEYS{{
    {engine::PadButton::DPadUp, engine::Key::Up},
    {engine::PadButton::DPadDown, engine::Key::Down},
    {engine::PadButton::DPadLeft, engine::Key::Left},
    {engine::PadButton::DPadRight, engine::Key::Right},
    {engine::PadButton::A, engine::Key::Return},
    {engine::PadButton::B, engine::Key::Escape},
}};

// The frame whose pad buttons were passed on last, and by which engine.
struct Passed {
  const engine::Engine* engine = nullptr;
  std::uint64_t frame = 0;
};

Passed& LastPassed() {
  static Passed passed;
  return passed;
}

}  // namespace

void PadKeyBridge::Update() {
  engine::Engine& engine = GetEngine();
  const Passed now{&engine, engine.GetTime().FrameCount()};
  if (LastPassed().engine == now.engine && LastPassed().frame == now.frame) return;
  LastPassed() = now;
  const engine::Input& input = engine.GetInput();
  for (const auto& [button, key] : KEYS) {
    if (input.GetPadButtonDown(button)) engine.GetPlatform().Inject(engine::KeyChanged{key, true});
    if (input.GetPadButtonUp(button)) engine.GetPlatform().Inject(engine::KeyChanged{key, false});
  }
}
