/*
 * Keeps the current rank and its active objectives in one process-wide state and stores both in a
 * file. The first Awake loads it: the rank is set, Initialize activates that rank's objectives and
 * subscribes to the unfinished ones, and the saved progress is then put into them. A completion
 * comes back through OnObjectiveCompleted, which raises OnCurrentRankCompleted once all are done.
 * The rank itself moves only when ProcessToNextRank is called, and that call does not write the
 * file.
 */
#include "framework/data/TavrinMultipler.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinJsonObject.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinPaths.h"
#include "framework/data/DefaultMultiplerObjective.h"
#include "framework/data/TavrinNumbers.h"

namespace {

// The constant exists for its initializer, which registers the component during static
// initialization.
const bool registered = engine::RegisterComponent<TavrinMultipler>("TavrinMultipler");

using Objectives = std::map<int, std::vector<std::unique_ptr<TavrinProgress>>>;

struct MultiplerState {
  int currentRank = 0;
  // Not owned: the objects belong to the static map in SystemObjectives.
  std::vector<TavrinProgress*> activeObjectives;
  // The completion subscription of each objective that is listened to.
  std::map<TavrinProgress*, engine::EventToken> listening;
  bool isInitialized = false;
};

MultiplerState& State() {
  static MultiplerState state;
  return state;
}

Objectives MakeSystemObjectives() {
  Objectives objectives;
  // Rank 1 is the only rank given objectives, three of the same kind.
  for (int i = 0; i < 3; ++i) objectives[1].push_back(std::make_unique<DefaultMultiplerObjective>());
  return objectives;
}

std::filesystem::path FilePath() { return TavrinPaths::InPersistentData(TavrinMultipler::FILE_NAME); }

void StopListening(TavrinProgress& progress) {
  auto& listening = State().listening;
  const auto found = listening.find(&progress);
  if (found == listening.end()) return;
  // Unsubscribing comes before the erase, since the token lives in the erased entry.
  progress.OnProgressCompleted.Unsubscribe(found->second);
  listening.erase(found);
}

void StartAtRankOne() {
  // The order matters: SaveToFile writes the rank and the active objectives that the two calls
  // before it have set.
  TavrinMultipler::SetCurrentRank(1);
  TavrinMultipler::Initialize(1);
  TavrinMultipler::SaveToFile();
}

}  // namespace

int TavrinMultipler::CurrentRank() { return State().currentRank; }

void TavrinMultipler::SetCurrentRank(int rank) { State().currentRank = rank; }

const std::vector<TavrinProgress*>& TavrinMultipler::ActiveObjectives() { return State().activeObjectives; }

const Objectives& TavrinMultipler::SystemObjectives() {
  // Built once, so a rank that is initialized again gets the same objects with their progress set
  // anew. The map is const, but the objectives it points to can still change.
  static const Objectives objectives = MakeSystemObjectives();
  return objectives;
}

void TavrinMultipler::LoadFromFile() {
  const std::filesystem::path path = FilePath();
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    StartAtRankOne();
    return;
  }
  const auto bytes = TavrinFileSystem::ReadAllBytes(path);
  const auto file = bytes ? TavrinJsonObject::Parse(TavrinFileSystem::WithoutByteOrderMark(*bytes)) : std::nullopt;
  if (!file) {
    // Done before StartAtRankOne, which saves to the same path.
    TavrinFileSystem::KeepAsBad(path, "does not parse, the multiplier starts at rank 1");
    StartAtRankOne();
    return;
  }
  const double rank = file->GetNumber("CurrentRank");
  SetCurrentRank(TruncatedToInt32(rank, 1));
  // Has to come before the progress is read, as it fills the list that the saved entries are
  // matched to by index.
  Initialize(CurrentRank());

  const TavrinJsonArray* progress = file->GetArray("Progress");
  if (progress == nullptr) return;
  const auto& active = ActiveObjectives();
  for (int i = 0; i < progress->Length(); ++i) {
    // With five entries saved for a rank of three objectives, the first three are restored and the
    // error is logged at index 3. With too few entries, the remaining objectives keep the 0 from
    // Initialize.
    if (static_cast<std::size_t>(i) >= active.size()) {
      TavrinLogger::LogError("TavrinMultipler: LoadFromFile: rank {0} has {1} objectives, the progress of {2} is left out!",
                             CurrentRank(), active.size(), progress->Length());
      return;
    }
    const TavrinJsonValue& element = (*progress)[i];
    if (element.Type != TavrinJsonValueType::Object || !element.Obj) {
      TavrinLogger::LogError("TavrinMultipler: LoadFromFile: progress {0} is not an object!", i);
      // The entry is skipped but its index still counts, so later entries reach their own
      // objectives.
      continue;
    }
    active[static_cast<std::size_t>(i)]->FromJson(*element.Obj);
  }
}

bool TavrinMultipler::SaveToFile() {
  TavrinJsonArray progress;
  // Entries are stored in list order with no name added here, so reordering a rank's objectives
  // would hand saved progress to the wrong ones.
  for (const TavrinProgress* objective : ActiveObjectives()) progress.Add(objective->ToJson());
  TavrinJsonObject file;
  file.Add("CurrentRank", CurrentRank());
  file.Add("Progress", std::move(progress));
  return TavrinFileSystem::WriteAtomically(FilePath(), file.ToString());
}

void TavrinMultipler::Initialize(int rank, std::span<const int> progress) {
  MultiplerState& state = State();
  // Old subscriptions are ended while the list still names them. Otherwise, initializing the same
  // rank again would overwrite their tokens and leave them subscribed.
  for (TavrinProgress* objective : state.activeObjectives) StopListening(*objective);
  state.activeObjectives.clear();
  const auto& defined = SystemObjectives();
  const auto found = defined.find(rank);
  if (found == defined.end()) return;
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    TavrinProgress& objective = *found->second[i];
    state.activeObjectives.push_back(&objective);
    // Missing values count as 0: a progress of {5} starts three objectives at 5, 0 and 0.
    // Subscribing comes afterwards, so an objective that is complete from the start is not
    // listened to.
    objective.Initialize(i < progress.size() ? progress[i] : 0);
    if (!objective.IsCompleted()) {
      state.listening[&objective] = objective.OnProgressCompleted.Subscribe(
          [](TavrinProgress& completed) { TavrinMultipler::OnObjectiveCompleted(completed); });
    }
  }
}

bool TavrinMultipler::IsAllObjectivesCompleted() {
  const auto& active = ActiveObjectives();
  // True for an empty list, and so for a rank that has no objectives.
  return std::all_of(active.begin(), active.end(), [](const TavrinProgress* objective) { return objective->IsCompleted(); });
}

bool TavrinMultipler::ProcessToNextRank() {
  if (!IsAllObjectivesCompleted()) return false;
  // A rank without objectives is always complete; the count stops at the highest rank.
  if (CurrentRank() < std::numeric_limits<int>::max()) SetCurrentRank(CurrentRank() + 1);
  // Runs even when the rank stayed at the maximum, so the active list is rebuilt on each
  // successful call.
  Initialize(CurrentRank());
  return true;
}

void TavrinMultipler::OnObjectiveCompleted(TavrinProgress& progress) {
  // Ends the subscription first, so an objective reports once per Initialize. Of three open
  // objectives, the first two to finish raise nothing and the third raises the event.
  StopListening(progress);
  if (IsAllObjectivesCompleted()) OnCurrentRankCompleted.Raise();
}

void TavrinMultipler::Awake() {
  MultiplerState& state = State();
  // The flag belongs to the shared state, not to the object, so a second component leaves the
  // loaded rank and progress alone instead of reading the file over them.
  if (state.isInitialized) {
    engine::log::Error("There is more than one TavrinMultipler objects in the scene! Please be careful!!!");
    return;
  }
  state.isInitialized = true;
  LoadFromFile();
}
