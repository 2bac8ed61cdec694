#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/TSC.h"
#include "framework/data/TavrinSaveContainer.h"
#include "framework/data/TavrinSaveResults.h"
#include "framework/data/TavrinSavedActor.h"

/// The save system: the containers of the framework configuration (`SaveContainers`),
/// the list of actors, and the files that keep them, all under "Saved" in the persistent
/// data folder:
///   Saved/_System            the actor list (see TavrinSavedActor::ListToJson)
///   Saved/NAME               a global container NAME
///   Saved/ACTOR/NAME         actor ACTOR's container NAME
/// Files go through TavrinFile (enciphered when the configuration says so) and are
/// replaced whole. A global container exists once; the actor containers exist once too
/// and hold whichever actor is active. Saving writes a container as it stands, pending
/// changes included, without committing them; loading takes only the committed content.
///
/// An actor's name becomes a folder name, so it must be letters a-z and A-Z, digits and
/// "_" only, and not "_System" or a global container's name in any case.
///
/// Class-wide state, main thread only. Errors are logged and reported through results.
class TavrinSaveManager {
 public:
  static constexpr const char* VERSION = "0.1.0";
  /// Container and system files have no extension.
  static constexpr const char* SAVE_FILE_EXTENSION = "";
  static constexpr const char* SYSTEM_FILE_NAME = "_System";

  /// The persistent data folder joined with "Saved".
  static std::filesystem::path BasePath();
  static std::filesystem::path GetPath(const std::filesystem::path& path);

  /// Creates the configured containers (a later id that repeats an earlier one is left
  /// out, with an error line), then reads the actor list and every global container.
  /// Starts again from nothing when called again. No actor is active afterwards.
  static void Initialize();

  /// Reads the actor list from the system file. False when there is none (a first run),
  /// and when it cannot be read or parsed: it is then kept as "_System.bad" and the list
  /// stays as it was.
  static bool LoadSystemData();
  /// Writes the actor list. False, with an error line, when it is not written.
  static bool SaveSystemData();

  /// For every global container of the category (every one for `All`).
  static void LoadGlobalContainer(TSC id);
  static void SaveGlobalContainer(TSC id);
  /// Discards the pending changes of the matching manual global containers.
  static void RevertGlobalContainer(TSC id);

  /// Makes a new actor: its folder with an empty file for every actor container, and its
  /// entry in the actor list (which is saved). The active actor and the containers in
  /// memory are not touched. When a file cannot be written, what this call made is
  /// removed again and the result is `UnknownError`.
  static TavrinSaveResults CreateActor(std::string_view actor);
  /// Makes a listed actor active and fills the actor containers from its folder (a
  /// missing file leaves a container empty). Without its folder, creates the actor first
  /// when `createNewIfMissing` is set. False when the name is empty or refused; false
  /// too when it is not listed, and then no actor is active.
  static bool LoadActor(std::string_view actor, bool createNewIfMissing);
  /// Writes the active actor's containers of the category (all for `All`) as they stand.
  /// Neither commits pending changes nor touches the actor list. False without an active
  /// actor or when a file is not written.
  static bool SaveActor(TSC id);
  /// Discards the pending changes of the matching manual actor containers.
  static void RevertActor(TSC id);

  /// The item of a container, as TavrinSaveContainer::TryGetItem gives it; the default
  /// for a category no container has (with an error line). `All` names no single
  /// container: logs an error and throws std::invalid_argument("container").
  template <typename T>
  static T TryGetItem(TSC container, std::string_view key, T defaultValue) {
    const TavrinSaveContainer* found = ContainerToRead(container);
    return found != nullptr ? found->TryGetItem<T>(key, std::move(defaultValue)) : defaultValue;
  }
  template <typename T>
  static std::optional<T> TryGetItem(TSC container, std::string_view key, std::optional<T> defaultValue) {
    const TavrinSaveContainer* found = ContainerToRead(container);
    return found != nullptr ? found->TryGetItem<T>(key, std::move(defaultValue)) : defaultValue;
  }

  /// Letters a-z and A-Z, digits and "_" only (the empty name too), and not a name kept
  /// for the save files themselves.
  static bool IsActorNameValid(std::string_view name);

  /// Writes the container to its file: a global one under `BasePath`, an actor one in the
  /// active actor's folder. False without an active actor for an actor container, or
  /// when the file is not written.
  static bool SaveContainer(TavrinSaveContainer& container);
  /// Reads the container from its file. A missing file leaves it unchanged; so does a
  /// file that cannot be read, deciphered or parsed, which is logged (and, unless it is
  /// merely unreadable, kept as NAME.bad).
  static void LoadContainer(TavrinSaveContainer& container);

  /// Every configured container by its category.
  static const std::map<TSC, std::unique_ptr<TavrinSaveContainer>>& Containers();
  /// The global and the actor containers, each in configuration order.
  static const std::vector<TavrinSaveContainer*>& GlobalContainers();
  static const std::vector<TavrinSaveContainer*>& ActorContainers();
  /// The known actors in creation order.
  static const std::vector<TavrinSavedActor>& SavedActors();
  /// The actor whose containers are loaded; none before `LoadActor`.
  static const std::optional<TavrinSavedActor>& ActiveActor();

  /// The container of a category; null when none is configured for it.
  TavrinSaveContainer* operator[](TSC id) const;

 private:
  static const TavrinSaveContainer* ContainerToRead(TSC container);
};
