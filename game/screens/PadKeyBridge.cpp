#include "game/screens/PadKeyBridge.h"

#include <array>
#include <bitset>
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

// The keys pressed for the pad and not let go yet, by their place in KEYS.
std::bitset<KEYS.size()>& Held() {
  static std::bitset<KEYS.size()> held;
  return held;
}

}  // namespace

void PadKeyBridge::Update() {
  engine::Engine& engine = GetEngine();
  const Passed now{&engine, engine.GetTime().FrameCount()};
  if (LastPassed().engine == now.engine && LastPassed().frame == now.frame) return;
  LastPassed() = now;
  const engine::Input& input = engine.GetInput();
  for (std::size_t i = 0; i < KEYS.size(); ++i) {
    const auto [button, key] = KEYS[i];
    if (input.GetPadButtonDown(button)) {
      engine.GetPlatform().Inject(engine::KeyChanged{key, true});
      Held().set(i);
    }
    if (input.GetPadButtonUp(button) && Held().test(i)) {
      engine.GetPlatform().Inject(engine::KeyChanged{key, false});
      Held().reset(i);
    }
  }
}

// A screen that hides while a pad button is down would otherwise leave its key held
// for good, and the next press of that key would never read as a press.
void PadKeyBridge::OnDisable() {
  for (std::size_t i = 0; i < KEYS.size(); ++i) {
    if (Held().test(i)) GetEngine().GetPlatform().Inject(engine::KeyChanged{KEYS[i].second, false});
  }
  Held().reset();
}
