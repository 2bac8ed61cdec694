/*
 * Moves save containers between memory and files below the "Saved" folder: global containers lie
 * directly in it, actor containers in a folder named after their actor. Initialize comes first,
 * since it builds the containers from the settings and reads the actor list and the global files.
 * CreateActor then lays down empty files and a list entry, and LoadActor makes an actor active and
 * fills the one shared set of actor containers from its folder, so memory holds one actor at a
 * time. Saving and loading actor containers needs that active actor.
 */
#include "framework/data/TavrinSaveManager.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "framework/core/Tavrin.h"
#include "framework/core/TavrinFile.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinPaths.h"

namespace {

// containers owns the objects and the two vectors point to them, so the three must be replaced
// together. activeActor is a copy of its list entry and does not follow later changes to
// savedActors.
struct SaveState {
  std::vector<TavrinSavedActor> savedActors;
  std::map<TSC, std::unique_ptr<TavrinSaveContainer>> containers;
  std::vector<TavrinSaveContainer*> globalContainers;
  std::vector<TavrinSaveContainer*> actorContainers;
  std::optional<TavrinSavedActor> activeActor;
};

SaveState& State() {
  static SaveState state;
  return state;
}

bool Matches(const TavrinSaveContainer& container, TSC id) {
  return id == TSC::All || static_cast<TSC>(container.ContainerInfo().ContainerId) == id;
}

bool EqualIgnoringCase(std::string_view lhs, std::string_view rhs) {
  // Folds ASCII letters alone and ignores the locale, so "Save1" equals "SAVE1" while other bytes
  // must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lhs.size() == rhs.size() &&
         std::equal(lhs.begin(), lhs.end(), rhs.begin(), [&](char l, char r) { return lower(l) == lower(r); });
}

// An actor's folder sits beside the system file and the global container files, also on
// file systems that ignore case.
bool IsReservedName(std::string_view name) {
  if (EqualIgnoringCase(name, TavrinSaveManager::SYSTEM_FILE_NAME)) return true;
  // Reads the containers Initialize built, so before it only the system file's name is reserved.
  return std::any_of(State().globalContainers.begin(), State().globalContainers.end(), [&](const auto* container) {
    return EqualIgnoringCase(name, container->ContainerInfo().ContainerName);
  });
}

std::filesystem::path SystemFilePath() {
  return TavrinSaveManager::GetPath(std::string(TavrinSaveManager::SYSTEM_FILE_NAME) +
                                    TavrinSaveManager::SAVE_FILE_EXTENSION);
}

std::filesystem::path FileIn(const std::filesystem::path& folder, const TavrinSaveContainer& container) {
  return folder / (container.ContainerInfo().ContainerName + TavrinSaveManager::SAVE_FILE_EXTENSION);
}

// The folder of the container's file; none, with a warning, for an actor container while
// no actor is active.
std::optional<std::filesystem::path> FolderOf(const TavrinSaveContainer& container, std::string_view operation) {
  if (container.ContainerInfo().IsGlobalContainer) return TavrinSaveManager::BasePath();
  if (!State().activeActor) {
    TavrinLogger::LogWarning("TavrinSaveManager: {0} failed: active actor is null!", operation);
    return std::nullopt;
  }
  return TavrinSaveManager::GetPath(State().activeActor->ActorName);
}

bool WriteContainerFile(const std::filesystem::path& path, TavrinSaveContainer& container, std::string& error) {
  // Serialize(false) writes pending changes without committing them, and loading skips them, so a
  // manual container needs SaveChanges first for its edits to come back.
  if (TavrinFile::WriteAllText(path, container.Serialize(false), false)) return true;
  error = "cannot write '" + path.string() + "'";
  return false;
}

}  // namespace

std::filesystem::path TavrinSaveManager::BasePath() { return TavrinPaths::PersistentDataPath() / "Saved"; }

std::filesystem::path TavrinSaveManager::GetPath(const std::filesystem::path& path) { return BasePath() / path; }

void TavrinSaveManager::Initialize() {
  TavrinLogger::LogDevelopment("TavrinSaveManager: Initialize!");
  SaveState& state = State();
  // Starting over destroys the containers of an earlier run of this method, so pointers handed out
  // before are dead, and no actor is active.
  state = SaveState();
  const TavrinSettings* settings = Tavrin::Settings();
  if (settings == nullptr) {
    TavrinLogger::LogError("TavrinSaveManager: Initialize: there are no TavrinSettings, there are no containers!");
  } else {
    for (const TavrinSaveContainerInfo& info : settings->SaveContainers) {
      const auto id = static_cast<TSC>(info.ContainerId);
      // The first entry with an id wins; replacing it would leave a dangling pointer in one of the
      // vectors.
      if (state.containers.contains(id)) {
        TavrinLogger::LogError("TavrinSaveManager: Initialize: container id {0} is configured twice, '{1}' is left out!",
                               info.ContainerId, info.ContainerName);
        continue;
      }
      auto& container = state.containers[id] = std::make_unique<TavrinSaveContainer>(info);
      (info.IsGlobalContainer ? state.globalContainers : state.actorContainers).push_back(container.get());
    }
  }
  LoadSystemData();
  // Also on a first run: a game may keep global containers without ever making an actor.
  LoadGlobalContainer(TSC::All);
}

bool TavrinSaveManager::LoadSystemData() {
  TavrinLogger::LogDevelopment("TavrinSaveManager: LoadSystemData!");
  const std::filesystem::path path = SystemFilePath();
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    TavrinLogger::LogInformation(
        "TavrinSaveManager: LoadSystemData: Data files doesn't exist, system probably working for the first time!");
    return false;
  }
  const auto text = TavrinFile::ReadAllText(path, false);
  // An unreadable file is left where it is; KeepAsBad is for text that was read but holds no actor
  // list.
  if (!text) {
    TavrinLogger::LogError("TavrinSaveManager: LoadSystemData Exception: {0}",
                           "cannot read or decipher '" + path.string() + "'");
    return false;
  }
  std::string error;
  auto actors = TavrinSavedActor::ListFromJson(*text, error);
  if (!actors) {
    TavrinLogger::LogError("TavrinSaveManager: LoadSystemData Exception: {0}", error);
    TavrinFileSystem::KeepAsBad(path, "does not hold the actor list");
    return false;
  }
  State().savedActors = std::move(*actors);
  return true;
}

bool TavrinSaveManager::SaveSystemData() {
  return TavrinFile::WriteAllText(SystemFilePath(), TavrinSavedActor::ListToJson(State().savedActors), false);
}

void TavrinSaveManager::LoadGlobalContainer(TSC id) {
  for (TavrinSaveContainer* container : State().globalContainers) {
    if (Matches(*container, id)) LoadContainer(*container);
  }
}

void TavrinSaveManager::SaveGlobalContainer(TSC id) {
  for (TavrinSaveContainer* container : State().globalContainers) {
    if (Matches(*container, id)) SaveContainer(*container);
  }
}

// Drops pending changes in memory without rereading the file, so changes already committed stay
// even if they were never saved.
void TavrinSaveManager::RevertGlobalContainer(TSC id) {
  for (TavrinSaveContainer* container : State().globalContainers) {
    if (Matches(*container, id) && !container->ContainerInfo().IsAutomaticallySaved) container->ClearUnsaved();
  }
}

// Checks come first, then the folder, the container files and last the list entry, so an actor is
// listed only once its files exist. The actor is not made active.
TavrinSaveResults TavrinSaveManager::CreateActor(std::string_view actor) {
  TavrinLogger::LogDevelopment("TavrinSaveManager: CreateActor: {0}!", actor);
  if (actor.empty()) {
    TavrinLogger::LogWarning("TavrinSaveManager: CreateActor failed with empty name!");
    return TavrinSaveResults::EmptyInput;
  }
  if (!IsActorNameValid(actor)) {
    TavrinLogger::LogWarning("TavrinSaveManager: CreateActor failed with invalid name: {0}!", actor);
    return TavrinSaveResults::NameIsInvalid;
  }
  const std::filesystem::path folder = GetPath(actor);
  std::error_code error;
  if (std::filesystem::exists(folder, error)) {
    TavrinLogger::LogWarning("TavrinSaveManager: CreateActor failed with existing folder: {0}!", actor);
    return TavrinSaveResults::PlayerAlreadyExist;
  }

  // Set only when this call made the folder, so the cleanup in fail never deletes one that was
  // there before.
  bool created = false;
  const auto fail = [&](const std::string& reason) {
    TavrinLogger::LogError("TavrinSaveManager: Exception caught in CreateActor: {0}", reason);
    std::error_code ignored;
    if (created) std::filesystem::remove_all(folder, ignored);
    return TavrinSaveResults::UnknownError;
  };
  // This call resets error, so a failed existence check above does not stop the creation by
  // itself.
  std::filesystem::create_directories(BasePath(), error);
  if (!error) created = std::filesystem::create_directory(folder, error);
  if (error) return fail("cannot create the folder '" + folder.string() + "': " + error.message());
  // create_directory gives false without an error when the folder is already there, for example
  // made since the check above.
  if (!created) {
    TavrinLogger::LogWarning("TavrinSaveManager: CreateActor failed with existing folder: {0}!", actor);
    return TavrinSaveResults::PlayerAlreadyExist;
  }

  std::string reason;
  for (const TavrinSaveContainer* container : State().actorContainers) {
    // A new, empty container of the same kind: the ones in memory hold the active actor.
    TavrinSaveContainer empty(container->ContainerInfo());
    if (!WriteContainerFile(FileIn(folder, empty), empty, reason)) return fail(reason);
  }
  const auto now = std::chrono::system_clock::now();
  // The list is saved whole, so the entry must be in it before the write; it is taken out again if
  // that fails, so memory does not list an actor whose folder is removed.
  State().savedActors.push_back({std::string(actor), "", "", now, now});
  if (!SaveSystemData()) {
    State().savedActors.pop_back();
    return fail("cannot write '" + SystemFilePath().string() + "'");
  }
  return TavrinSaveResults::Success;
}

bool TavrinSaveManager::LoadActor(std::string_view actor, bool createNewIfMissing) {
  TavrinLogger::LogDevelopment("TavrinSaveManager: LoadActor: {0} - {1}!", actor, createNewIfMissing);
  if (actor.empty()) {
    TavrinLogger::LogWarning("TavrinSaveManager: LoadActor failed with empty name!");
    return false;
  }
  SaveState& state = State();
  if (!IsActorNameValid(actor)) {
    TavrinLogger::LogWarning("TavrinSaveManager: LoadActor failed with invalid name: {0}!", actor);
    return false;
  }
  std::error_code ignored;
  if (!std::filesystem::exists(GetPath(actor), ignored)) {
    TavrinLogger::LogInformation("TavrinSaveManager: LoadActor folder doesn't exist: {0}, should create new actor: {1}!",
                                 actor, createNewIfMissing);
    if (createNewIfMissing) {
      const TavrinSaveResults result = CreateActor(actor);
      if (result != TavrinSaveResults::Success) {
        TavrinLogger::LogWarning("TavrinSaveManager: LoadActor failed on creating missing actor: {0} - {1}!", actor,
                                 ToString(result));
        return false;
      }
      TavrinLogger::LogInformation("TavrinSaveManager: LoadActor successfully created missing actor: {0}!", actor);
    }
  }
  // The list decides, not the folder: one that exists without an entry of exactly this name, case
  // included, ends in the error below.
  const auto listed = std::find_if(state.savedActors.begin(), state.savedActors.end(),
                                   [&](const TavrinSavedActor& saved) { return saved.ActorName == actor; });
  if (listed == state.savedActors.end()) {
    // The failures above keep the former active actor; from here none is active, and SaveActor
    // refuses until a load succeeds.
    state.activeActor.reset();
    TavrinLogger::LogError("TavrinSaveManager: LoadActor ACTIVEACTOR IS NULL! PLEASE CHECK ALL SYSTEM FOR WHAT IS GOING ON!!!");
    return false;
  }
  // Set before the loop, because LoadContainer finds the folder through the active actor.
  state.activeActor = *listed;
  for (TavrinSaveContainer* container : state.actorContainers) {
    // LoadContainer leaves the content alone when the file is missing or broken, so without this
    // the former actor's data would pass to the new one.
    container->Clear();
    LoadContainer(*container);
  }
  // True means the actor is active; a container whose file was missing or broken is simply empty.
  return true;
}

bool TavrinSaveManager::SaveActor(TSC id) {
  TavrinLogger::LogDevelopment("TavrinSaveManager: SaveActor: {0}!", ToString(id));
  const SaveState& state = State();
  if (!state.activeActor) {
    TavrinLogger::LogWarning("TavrinSaveManager: SaveActor failed: active actor is null!");
    return false;
  }
  const std::filesystem::path folder = GetPath(state.activeActor->ActorName);
  std::string reason;
  for (TavrinSaveContainer* container : state.actorContainers) {
    // The first failed write ends the loop: with three matching containers and a failure on the
    // second, the first is already written and the third is not tried. An id that matches none
    // writes nothing and still gives true.
    if (Matches(*container, id) && !WriteContainerFile(FileIn(folder, *container), *container, reason)) {
      TavrinLogger::LogError("TavrinSaveManager: Exception occured in SaveActor: {0}", reason);
      return false;
    }
  }
  return true;
}

void TavrinSaveManager::RevertActor(TSC id) {
  for (TavrinSaveContainer* container : State().actorContainers) {
    if (Matches(*container, id) && !container->ContainerInfo().IsAutomaticallySaved) container->ClearUnsaved();
  }
}

bool TavrinSaveManager::IsActorNameValid(std::string_view name) {
  // "slot_1" passes and "slot-1" does not; without dots and separators a name stays one folder
  // right below BasePath. An empty name passes this test, so CreateActor and LoadActor reject it
  // beforehand.
  const bool allowedCharacters = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  return allowedCharacters && !IsReservedName(name);
}

bool TavrinSaveManager::SaveContainer(TavrinSaveContainer& container) {
  const auto folder = FolderOf(container, "SaveContainer");
  if (!folder) return false;
  std::string reason;
  if (WriteContainerFile(FileIn(*folder, container), container, reason)) return true;
  TavrinLogger::LogError("TavrinSaveManager: SaveContainer failed: {0}!", reason);
  return false;
}

void TavrinSaveManager::LoadContainer(TavrinSaveContainer& container) {
  const auto folder = FolderOf(container, "LoadContainer");
  if (!folder) return;
  const std::filesystem::path path = FileIn(*folder, container);
  std::error_code ignored;
  // No file is a normal state, such as before the first save, so the content stays without an
  // error line.
  if (!std::filesystem::exists(path, ignored)) return;
  const auto text = TavrinFile::ReadAllText(path, false);
  std::string error = "it cannot be read or deciphered";
  // With no text the preset reason stands, as && skips Deserialize; otherwise Deserialize fills in
  // its own.
  if (text && container.Deserialize(*text, error)) return;
  TavrinLogger::LogError("TavrinSaveManager: LoadContainer: '{0}' is left unchanged, {1}!",
                         container.ContainerInfo().ContainerName, error);
  if (text) TavrinFileSystem::KeepAsBad(path, "does not hold a save container");
}

const std::map<TSC, std::unique_ptr<TavrinSaveContainer>>& TavrinSaveManager::Containers() { return State().containers; }

const std::vector<TavrinSaveContainer*>& TavrinSaveManager::GlobalContainers() { return State().globalContainers; }

const std::vector<TavrinSaveContainer*>& TavrinSaveManager::ActorContainers() { return State().actorContainers; }

const std::vector<TavrinSavedActor>& TavrinSaveManager::SavedActors() { return State().savedActors; }

const std::optional<TavrinSavedActor>& TavrinSaveManager::ActiveActor() { return State().activeActor; }

// The pointer stays owned by the state and lasts until the next Initialize; an id without a
// container gives null.
TavrinSaveContainer* TavrinSaveManager::operator[](TSC id) const {
  const auto found = State().containers.find(id);
  return found != State().containers.end() ? found->second.get() : nullptr;
}

const TavrinSaveContainer* TavrinSaveManager::ContainerToRead(TSC container) {
  // A read needs one container, so All is a caller's mistake and throws, while an id that is not
  // configured is logged and gives null.
  if (container == TSC::All) {
    TavrinLogger::LogError("TavrinSaveManager: TryGetValue is not compatible with TSC.All!");
    throw std::invalid_argument("container");
  }
  const auto found = State().containers.find(container);
  if (found != State().containers.end()) return found->second.get();
  TavrinLogger::LogError("TavrinSaveManager: TryGetValue: there is no container {0}!", ToString(container));
  return nullptr;
}
