#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/story/Acts.h"
#include "game/story/SpawnPositions.h"

class BaseAct;

/// Opens the story's acts. An act's scene is loaded additively the first time the act is
/// needed and stays loaded: every loaded act is kept in a registry by name. Opening an
/// act hides the one showing, puts the husband on the requested spawn point of the new
/// one, and shows and starts it. While a scene loads, the husband's collider is off, so
/// moving him between acts reports no zones.
///
/// A request for an act whose scene is still loading starts no second load: it only
/// replaces the spawn point the act will open at. A scene that loads but whose act
/// object does not register is logged once and not loaded again; the current act stays.
///
/// A class-wide service with no instance. Main thread only; loads need the scheduler.
class ActManager {
 public:
  /// Opens the prologue, with the husband left where he is.
  static void Initialize();
  static void OpenAct(Acts act, SpawnPositions spawnPosition);
  /// Hides the act showing and forgets it and the one before (the values `CurrentAct`
  /// and `PreviousAct` stay), and drops the acts waiting for their scene to be shown:
  /// a scene that finishes loading afterwards registers and stays hidden.
  static void CloseAct();

  /// Refuses, with an error line, a name that is registered already.
  static void RegisterAct(const std::string& actName, BaseAct& act);
  /// Removes the entry of this act; an error line when the name is not registered. A
  /// refused duplicate leaves the entry of the act registered first alone.
  static void UnregisterAct(const std::string& actName, const BaseAct& act);
  static BaseAct* FindLoadedAct(std::string_view actName);

  static Acts PreviousAct();
  static void SetPreviousAct(Acts act);
  static Acts CurrentAct();
  static void SetCurrentAct(Acts act);
  /// The act object showing now; null when none is.
  static BaseAct* CurrentActObject();
  /// Whether the act's scene is being loaded to be opened.
  static bool IsLoading(Acts act);

  /// Back to the state a run begins with (tests). Nothing is unloaded.
  static void Reset();

 private:
  static void OnActSceneLoaded(Acts act, bool succeeded);
  static void PlaceHusband(BaseAct& act, SpawnPositions spawnPosition);
  static void SetHusbandColliderEnabled(bool enabled);
};
