/*
 * Switches the story between acts, each living in a scene of the same name, with one shared static
 * state. Acts enter the table through `RegisterAct`, and `OpenAct` shows one found there at once.
 * For an act not yet there it starts the scene load and returns; `OnActSceneLoaded` then calls
 * `OpenAct` a second time, which finds the act and shows it. If that fails, the state from before
 * the load is put back.
 */
#include "game/story/ActManager.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinRunningEngine.h"
#include "game/story/BaseAct.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/SpawnArea.h"

namespace {

constexpr const char* SPAWNS_CHILD = "Spawns";
constexpr const char* SPAWN_NAME_PREFIX = "Spawn";

// An act whose scene is loading: where it opens once loaded, and what was showing when
// the load began, to go back to should the scene hold no act.
struct PendingOpen {
  SpawnPositions spawnPosition = SpawnPositions::None;
  engine::Ref<BaseAct> showing;
  engine::Ref<BaseAct> previous;
};

struct State {
  engine::Ref<BaseAct> previousAct;
  engine::Ref<BaseAct> currentAct;
  // The transparent comparator lets `FindLoadedAct` search by `string_view` without building a
  // string.
  std::map<std::string, engine::Ref<BaseAct>, std::less<>> loadedActs;
  std::map<Acts, PendingOpen> loading;
  // Scenes that could not give their act; they are not loaded again.
  std::set<Acts> refused;
  // `OpenAct` changes this pair when an act is shown, not when its load begins, so during a load
  // `current` still names the earlier act. `CloseAct` leaves both as they are.
  Acts previous = Acts::None;
  Acts current = Acts::None;
};

// The state is built on first use, so callers do not depend on the order of static initialization.
State& Current() {
  static State state;
  return state;
}

}  // namespace

void ActManager::Initialize() { OpenAct(Acts::Act_0_Prologue, SpawnPositions::None); }

void ActManager::OpenAct(Acts act, SpawnPositions spawnPosition) {
  State& state = Current();
  const std::string actName = NameOf(act);
  // Checked before anything changes, so asking for a refused act leaves the one showing as it is.
  if (state.refused.contains(act)) return;

  // The test keeps the last shown act through overlapping loads: with A showing, opening B makes A
  // the previous act and empties the current one; opening C before B is loaded then leaves A in
  // place, still there to be hidden.
  if (state.currentAct) state.previousAct = state.currentAct;
  // Off while the change is under way; it comes back on where the act is shown or where its load
  // fails.
  SetHusbandColliderEnabled(false);
  state.currentAct = FindLoadedAct(actName);

  if (!state.currentAct) {
    if (auto pending = state.loading.find(act); pending != state.loading.end()) {
      // A repeated request starts no second load; it just replaces the spawn position, so the last
      // one given counts.
      pending->second.spawnPosition = spawnPosition;
      return;
    }
    TavrinLogger::LogInformation("ActManager: OpenAct: Starting to load act '{0}'!", actName);
    engine::Engine* engine = TavrinRunningEngine("ActManager: OpenAct");
    if (engine == nullptr) return;
    state.loading[act] = {spawnPosition, state.previousAct, state.previousAct};
    const engine::AsyncOperation load = engine->Scenes().LoadSceneAsync(actName);
    TavrinScheduler::DoAfterAsyncOperation(load, [act, load] { OnActSceneLoaded(act, load.Succeeded()); });
    return;
  }

  TavrinLogger::LogDevelopment("ActManager: OpenAct: Showing act '{0}'!", actName);
  BaseAct& shown = *state.currentAct;
  // Hiding has to come before showing: when the act already showing is opened again, both
  // references name the same object, and it is hidden, shown and started afresh.
  if (BaseAct* previous = state.previousAct.Get()) previous->HideAct();
  state.previous = state.current;
  // He is placed before the act is shown and started, so `ShowAct` and `StartAct` find him at his
  // spawn point.
  PlaceHusband(shown, spawnPosition);
  shown.ShowAct();
  shown.StartAct();
  state.current = act;
  SetHusbandColliderEnabled(true);
}

void ActManager::OnActSceneLoaded(Acts act, bool succeeded) {
  State& state = Current();
  const auto pending = state.loading.find(act);
  // Closed meanwhile: the act has registered and stays hidden.
  if (pending == state.loading.end()) return;
  // Copied first, because erasing the entry invalidates the iterator.
  const PendingOpen open = pending->second;
  state.loading.erase(pending);
  // A loaded scene is not enough: its act must also have registered under the scene's name, or the
  // second `OpenAct` would start loading again.
  if (succeeded && FindLoadedAct(NameOf(act)) != nullptr) {
    OpenAct(act, open.spawnPosition);
    return;
  }
  TavrinLogger::LogError(succeeded ? "ActManager: OpenAct: Scene '{0}' has no act object named '{0}'; it is not opened!"
                                   : "ActManager: OpenAct: Act '{0}' could not be loaded!",
                         NameOf(act));
  // The refusal holds until `Reset`.
  state.refused.insert(act);
  state.currentAct = open.showing;
  state.previousAct = open.previous;
  SetHusbandColliderEnabled(true);
}

void ActManager::PlaceHusband(BaseAct& act, SpawnPositions spawnPosition) {
  // He is brought in before he is placed, so the act's spawn point holds from his first
  // appearance on.
  if (act.CenterOnHusband) GameManager::EnsureHusbandInAct(act);
  // `None` leaves him where he stands, as does a missing spawn object below.
  if (spawnPosition == SpawnPositions::None) return;
  Husband* husband = GameManager::GetHusband();
  engine::GameObject* spawns = act.GetGameObject().FindChild(SPAWNS_CHILD);
  // The spawn is found by name, "Spawn" followed by the position's name, among the children of
  // "Spawns"; renaming either object in the scene breaks the match.
  engine::GameObject* spawn = spawns != nullptr ? spawns->FindChild(SPAWN_NAME_PREFIX + NameOf(spawnPosition)) : nullptr;
  if (husband == nullptr || spawn == nullptr) return;
  engine::GameObject& item = husband->GetGameObject();
  // An area picks the place itself; a plain object gives its own position.
  if (const SpawnArea* area = spawn->GetComponent<SpawnArea>()) {
    area->PlaceInside(item);
  } else {
    item.GetTransform().SetPosition(spawn->GetTransform().Position());
  }
}

void ActManager::SetHusbandColliderEnabled(bool enabled) {
  if (Husband* husband = GameManager::GetHusband()) {
    if (engine::CircleCollider2D* collider = husband->Collider()) collider->SetEnabled(enabled);
  }
}

void ActManager::CloseAct() {
  State& state = Current();
  if (BaseAct* showing = state.currentAct.Get()) showing->HideAct();
  state.previousAct = nullptr;
  state.currentAct = nullptr;
  // Emptying the table is what cancels loads under way: the scene still finishes loading, but
  // `OnActSceneLoaded` finds no entry and stops. Registered and refused acts are kept.
  state.loading.clear();
}

void ActManager::RegisterAct(const std::string& actName, BaseAct& act) {
  auto& loaded = Current().loadedActs;
  // The first live registration wins. An entry whose reference has become empty does not count and
  // is overwritten.
  if (const auto found = loaded.find(actName); found != loaded.end() && found->second) {
    TavrinLogger::LogError("ActManager: RegisterAct: Act '" + actName + "' is already registered!");
    return;
  }
  loaded[actName] = &act;
}

void ActManager::UnregisterAct(const std::string& actName, const BaseAct& act) {
  auto& loaded = Current().loadedActs;
  const auto found = loaded.find(actName);
  if (found == loaded.end()) {
    TavrinLogger::LogError("ActManager: UnregisterAct: Act '" + actName + "' is not registered!");
    return;
  }
  // The object is compared as well as the name, so a duplicate turned away by `RegisterAct` cannot
  // remove the entry of the act that holds the name.
  if (found->second.Get() == &act) loaded.erase(found);
}

BaseAct* ActManager::FindLoadedAct(std::string_view actName) {
  const auto& loaded = Current().loadedActs;
  const auto found = loaded.find(actName);
  // Null stands for both an unknown name and an entry whose act is gone.
  return found != loaded.end() ? found->second.Get() : nullptr;
}

Acts ActManager::PreviousAct() { return Current().previous; }
void ActManager::SetPreviousAct(Acts act) { Current().previous = act; }
Acts ActManager::CurrentAct() { return Current().current; }
void ActManager::SetCurrentAct(Acts act) { Current().current = act; }
BaseAct* ActManager::CurrentActObject() { return Current().currentAct.Get(); }
bool ActManager::IsLoading(Acts act) { return Current().loading.contains(act); }

// Replaces the whole state, refusals and registrations included, so an act still alive has to
// register again to be found.
void ActManager::Reset() { Current() = State(); }
