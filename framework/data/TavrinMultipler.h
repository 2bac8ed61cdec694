#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "framework/data/TavrinProgress.h"

/// A rank system: the player has a rank, each rank holds objectives, and a rank whose
/// objectives are all completed can be left for the next. Rank and progress are kept in
/// "tavrin_multipler.json" in the persistent data folder (plain JSON:
/// {"CurrentRank":1,"Progress":[{"CurrentProgress":0},...]}, one object per objective of
/// the rank, in order), written when it is first made and whenever `SaveToFile` is called.
///
/// All state is class-wide and lives for the whole run; the objective objects are made
/// once and shared, so initializing a rank again reuses them. Only rank 1 is defined (three
/// placeholder objectives); any other rank has no objectives. The first component made in
/// a run loads the file; a later one only reports an error. Main thread only.
class TavrinMultipler final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  static constexpr const char* FILE_NAME = "tavrin_multipler.json";

  static int CurrentRank();
  static void SetCurrentRank(int rank);
  /// The objectives of the current rank, in order.
  static const std::vector<TavrinProgress*>& ActiveObjectives();
  /// The defined ranks and their objectives.
  static const std::map<int, std::vector<std::unique_ptr<TavrinProgress>>>& SystemObjectives();

  /// Every objective of the current rank is completed.
  static inline engine::Event<> OnCurrentRankCompleted;

  /// Reads rank and progress from the file. Without the file (and with one that does not
  /// parse, which is kept as "tavrin_multipler.json.bad") starts at rank 1 with no
  /// progress and writes the file. A file without "CurrentRank" gives rank 1; "Progress"
  /// entries beyond the rank's objectives are left out; both with an error line.
  static void LoadFromFile();
  /// Writes rank and progress. False, with an error line, when the file is not written.
  static bool SaveToFile();
  /// Makes the rank's objectives the active ones, each initialized with its element of
  /// `progress` (0 beyond its end), and listens for the completion of each open one.
  static void Initialize(int rank, std::span<const int> progress = {});
  /// True also when the rank has no objectives.
  static bool IsAllObjectivesCompleted();
  /// When every active objective is completed: the next rank, initialized with no
  /// progress, and true. Otherwise false.
  static bool ProcessToNextRank();
  /// Stops listening to the objective; raises `OnCurrentRankCompleted` when it was the
  /// last open one.
  static void OnObjectiveCompleted(TavrinProgress& progress);

 protected:
  void Awake() override;
};
