/*
 * Switches one shared aid on and off with a key and recolours the scenery above a trigger area as
 * the husband crosses its edge. Every area polls the key in Update, while the on/off state lives
 * once for all of them, together with the frame of the last switch. Crossings read that state and
 * change nothing while the aid is off.
 */
#include "game/story/TransparencySorter.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinLogger.h"
#include "game/story/Constants.h"
#include "game/story/Husband.h"

namespace {

const bool registered = engine::RegisterComponent<TransparencySorter>("TransparencySorter");

struct AidState {
  bool isTransparencySystemActive = false;
  // The frame in which the aid was last switched (frames count from 1): every area reads
  // the same key press, and only the first to read it in a frame may switch.
  std::uint64_t toggledInFrame = 0;
};

AidState& State() {
  static AidState state;
  return state;
}

}  // namespace

bool TransparencySorter::IsTransparencySystemActive() { return State().isTransparencySystemActive; }

void TransparencySorter::Reset() { State() = AidState{}; }

void TransparencySorter::Update() {
  AidState& state = State();
  const std::uint64_t frame = GetEngine().GetTime().FrameCount();
  // With three areas in frame 120, the first flips the aid and stores 120; the other two find 120
  // already there and return. Without that test the second would undo the first. The initial 0
  // matches no frame.
  if (state.toggledInFrame == frame || !GetEngine().GetInput().GetKeyDown(engine::Key::T)) return;
  state.isTransparencySystemActive = !state.isTransparencySystemActive;
  state.toggledInFrame = frame;
}

void TransparencySorter::OnTriggerEnter2D(engine::Collider2D& other) { Tint(other, true); }

void TransparencySorter::OnTriggerExit2D(engine::Collider2D& other) { Tint(other, false); }

void TransparencySorter::Tint(const engine::Collider2D& other, bool halfTransparent) {
  // Colliders without a Husband component leave here before the parent is looked up, so they
  // neither tint anything nor log an error.
  if (!State().isTransparencySystemActive || other.GetGameObject().GetComponent<Husband>() == nullptr) return;
  engine::GameObject* scenery = GetGameObject().Parent();
  engine::SpriteRenderer* renderer = scenery != nullptr ? scenery->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer == nullptr) {
    TavrinLogger::LogError("TransparencySorter: '{0}' has no parent with a sprite renderer!", GetGameObject().Path());
    return;
  }
  renderer->SetColor(halfTransparent ? Constants::COLOR_HALF_ALPHA : Constants::COLOR_FULL_ALPHA);
}
