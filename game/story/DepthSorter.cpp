#include "game/story/DepthSorter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool registered = engine::RegisterComponent<DepthSorter>("DepthSorter");

// A sorter in drawing order. The ranking is kept from frame to frame, so the next sort
// starts from a list that is nearly in order already; it is made again from the active
// list whenever that changes.
struct Ranked {
  engine::Ref<DepthSorter> sorter;
  // Its place in the active list, which is the order of becoming active.
  std::size_t activation = 0;
  float y = 0.0f;
  DepthSorter* live = nullptr;
};

struct SorterState {
  std::vector<engine::Ref<DepthSorter>> active;
  std::vector<Ranked> ranked;
  bool rankedStale = false;
};

SorterState& State() {
  static SorterState state;
  return state;
}

// Higher in the world first; at equal heights the one that became active first.
bool DrawnBefore(const Ranked& a, const Ranked& b) {
  if (a.y != b.y) return a.y > b.y;
  return a.activation < b.activation;
}

// Insertion sort: allocates nothing, and is linear on the nearly sorted list that one
// frame's movement leaves.
void InsertionSort(std::vector<Ranked>& ranked) {
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    if (!DrawnBefore(ranked[i], ranked[i - 1])) continue;
    Ranked moving = ranked[i];
    std::size_t j = i;
    for (; j > 0 && DrawnBefore(moving, ranked[j - 1]); --j) ranked[j] = ranked[j - 1];
    ranked[j] = moving;
  }
}

// Whether every object from `object` up to (not including) `root` has its own flag set.
bool IsActiveBelow(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* node = &object; node != nullptr && node != &root; node = node->Parent()) {
    if (!node->IsActiveSelf()) return false;
  }
  return true;
}

}  // namespace

const std::vector<engine::Ref<DepthSorter>>& DepthSorter::ActiveElements() { return State().active; }

void DepthSorter::Sort() {
  SorterState& state = State();
  if (state.rankedStale) {
    state.ranked.clear();
    for (std::size_t i = 0; i < state.active.size(); ++i) state.ranked.push_back({state.active[i], i});
    state.rankedStale = false;
  }
  // A sorter leaves the lists when it is disabled, which comes before its destruction,
  // so every entry is live here.
  for (Ranked& entry : state.ranked) {
    entry.live = entry.sorter.Get();
    entry.y = entry.live->GetTransform().Position().y;
  }
  InsertionSort(state.ranked);
  int depth = STARTING_DEPTH;
  for (const Ranked& entry : state.ranked) entry.live->SetDepth(depth);
}

void DepthSorter::SetDepth(int& depth) {
  if (engine::SpriteRenderer* own = _renderer.Get()) own->SetSortingOrder(depth++);
  for (const auto& child : _childRenderers) {
    if (engine::SpriteRenderer* renderer = child.Get()) renderer->SetSortingOrder(depth++);
  }
}

engine::SpriteRenderer* DepthSorter::Renderer() const { return _renderer.Get(); }

void DepthSorter::Reset() {
  SorterState& state = State();
  state.active.clear();
  state.ranked.clear();
  state.rankedStale = false;
}

void DepthSorter::Awake() {
  _renderer = GetComponent<engine::SpriteRenderer>();
  if (!_renderer) TavrinLogger::LogError("DepthSorter: Awake: '{0}' has no sprite renderer!", GetGameObject().Path());
  // While a subtree becomes active its descendants are flagged one after another, so
  // the hierarchy search for active ones alone would miss them here: search all and
  // keep those whose own flags are set.
  std::vector<engine::SpriteRenderer*> found;
  GetGameObject().GetComponentsInChildren(found, true);
  _childRenderers.clear();
  for (engine::SpriteRenderer* renderer : found) {
    if (IsActiveBelow(renderer->GetGameObject(), GetGameObject())) _childRenderers.emplace_back(renderer);
  }
}

void DepthSorter::OnEnable() {
  SorterState& state = State();
  state.active.emplace_back(this);
  state.rankedStale = true;
}

void DepthSorter::OnDisable() {
  SorterState& state = State();
  if (std::erase_if(state.active, [this](const engine::Ref<DepthSorter>& sorter) { return sorter.Get() == this; }) > 0) {
    state.rankedStale = true;
  }
}
