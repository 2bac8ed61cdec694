/*
 * Runs the root object and keeps the static state behind it. The level setters store a clamped
 * value and raise an event; the handlers that Awake subscribes carry it on to the audio buses and
 * sources. Awake must finish first: it sets the data path, loads the configuration and starts
 * logging, and Start then loads what was saved. Settings and user data are separate files, each
 * with a fallback when its file is missing or unusable: the configured defaults for one, a
 * resource text for the other.
 */
#include "framework/core/Tavrin.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/TavrinConsole.h"
#include "framework/core/TavrinCurrentLanguage.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinPaths.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/core/TavrinStatistics.h"
#include "framework/core/TavrinUserSettings.h"
#include "framework/core/UserData.h"
#include "framework/data/TavrinSaveManager.h"

namespace {

constexpr int MAXIMUM_LEVEL = 8;
constexpr const char* SETTINGS_FILE = "settings.json";
constexpr const char* USER_DATA_FILE = "userdata.json";
constexpr const char* USER_DATA_RESOURCE = "userdata";

const bool registered = engine::RegisterComponent<Tavrin>("Tavrin");

// Outlives the root: OnDestroy clears only `instance`, so the configuration, the levels and the
// settings object stay available to static callers.
struct RootState {
  Tavrin* instance = nullptr;
  std::optional<TavrinSettings> settings;
  std::optional<TavrinJsonObject> userSettings;
  std::optional<LogLevels> consoleOverride;
  int musicLevel = 0;
  int soundLevel = 0;
};

// Built on first use, so it exists even when a static initializer in another source file calls in
// first.
RootState& State() {
  static RootState state;
  return state;
}

int Clamped(int level) { return std::clamp(level, 0, MAXIMUM_LEVEL); }

// A maximum of zero or less gives 0 instead of a division by zero or a negative gain; level 3 of
// maximum 4 gives 0.75.
float Fraction(int level, int maximum) {
  return maximum > 0 ? static_cast<float>(level) / static_cast<float>(maximum) : 0.0f;
}

// A JSON number as a level: truncated toward zero; NaN (a missing member) reads as 0.
int LevelOf(double number) {
  if (std::isnan(number)) return 0;
  // The bounds come before the cast because converting a double outside the range of int is
  // undefined. A stored 1e12 becomes 1000 here and 8 in the setter; -0.5 becomes 0.
  return static_cast<int>(std::clamp(number, -1000.0, 1000.0));
}

// Parses without exceptions: malformed text gives a discarded value, which is not an object and so
// ends as none, just like a missing or non-text member.
std::optional<std::string> VersionOf(std::string_view text) {
  const auto json = nlohmann::json::parse(TavrinFileSystem::WithoutByteOrderMark(text), nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto version = json.find("Version");
  if (version == json.end() || !version->is_string()) return std::nullopt;
  return version->get<std::string>();
}

}  // namespace

Tavrin* Tavrin::Instance() { return State().instance; }

// Points into the stored optional, so fetch it again after SetSettings instead of keeping the
// pointer.
const TavrinSettings* Tavrin::Settings() { return State().settings ? &*State().settings : nullptr; }

void Tavrin::SetSettings(std::optional<TavrinSettings> settings) { State().settings = std::move(settings); }

TavrinJsonObject* Tavrin::UserSettings() { return State().userSettings ? &*State().userSettings : nullptr; }

int Tavrin::MusicLevel() { return State().musicLevel; }

// Stores before raising, because ApplyBusGains reads the level back through MusicLevel and ignores
// the event's argument. A level of 12 is stored and raised as 8.
void Tavrin::SetMusicLevel(int level) {
  State().musicLevel = Clamped(level);
  OnMusicSettingChanged.Raise(State().musicLevel);
}

int Tavrin::SoundLevel() { return State().soundLevel; }

void Tavrin::SetSoundLevel(int level) {
  State().soundLevel = Clamped(level);
  OnSoundSettingChanged.Raise(State().soundLevel);
}

float Tavrin::MusicLevel01() {
  return Settings() != nullptr ? Fraction(MusicLevel(), Settings()->MaximumMusicLevel) : 0.0f;
}

float Tavrin::SoundLevel01() {
  return Settings() != nullptr ? Fraction(SoundLevel(), Settings()->MaximumSoundLevel) : 0.0f;
}

bool Tavrin::SaveSettings() {
  // Without a root nothing has made the settings object yet, so a save makes it.
  if (!State().userSettings) State().userSettings.emplace();
  TavrinJsonObject& settings = *State().userSettings;
  settings.Add("MusicLevel", MusicLevel());
  settings.Add("SoundLevel", SoundLevel());
  settings.Add("CurrentLanguage", TavrinCurrentLanguage::Get());
  // Raised after the three members are set and before the text is built, so whatever a subscriber
  // adds or changes goes into this same write.
  BeforeSettingsSaved.Raise();
  return TavrinFileSystem::WriteAtomically(TavrinPaths::InPersistentData(SETTINGS_FILE), settings.ToString());
}

void Tavrin::LoadSettings() {
  const std::filesystem::path path = TavrinPaths::InPersistentData(SETTINGS_FILE);
  std::optional<TavrinJsonObject> loaded;
  if (std::filesystem::exists(path)) {
    const auto bytes = TavrinFileSystem::ReadAllBytes(path);
    // A "Settings.json" written on a file system that ignores case starts with a byte-order mark.
    if (bytes) loaded = TavrinJsonObject::Parse(TavrinFileSystem::WithoutByteOrderMark(*bytes));
    // An unreadable file ends here as well as one that does not parse. This must come before
    // SaveSettings below, which writes the defaults to the same path.
    if (!loaded) TavrinFileSystem::KeepAsBad(path, "does not parse, the default settings are used");
  }
  if (loaded) {
    // Moved into place before the levels are applied, so handlers of the level events already see
    // the loaded object through UserSettings.
    State().userSettings = std::move(loaded);
    const TavrinJsonObject& settings = *State().userSettings;
    SetMusicLevel(LevelOf(settings.GetNumber("MusicLevel")));
    SetSoundLevel(LevelOf(settings.GetNumber("SoundLevel")));
    TavrinCurrentLanguage::Set(settings.GetString("CurrentLanguage"));
  } else {
    LoadDefaultSettings();
    // Without a configuration LoadDefaultSettings only logs an error, and this writes the levels
    // and language as they stand.
    SaveSettings();
  }
  OnSettingsLoaded.Raise();
}

void Tavrin::LoadDefaultSettings() {
  const TavrinSettings* settings = Settings();
  if (settings == nullptr) {
    TavrinLogger::LogError("Tavrin: LoadDefaultSettings: there are no TavrinSettings!");
    return;
  }
  SetMusicLevel(settings->DefaultMusicLevel);
  SetSoundLevel(settings->DefaultSoundLevel);
  TavrinCurrentLanguage::Set(settings->GetDefaultLanguage());
}

float Tavrin::GetMaximumSoundVolume() {
  // Follows the platform override too: a desktop run as Android gets 0.6, since 2048 & 3072 is not
  // zero.
  return PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile) ? 0.6f : 1.0f;
}

void Tavrin::OverrideConsoleLogLevel(LogLevels level) { State().consoleOverride = level; }

void Tavrin::LoadUserData() {
  const std::filesystem::path path = TavrinPaths::InPersistentData(USER_DATA_FILE);
  std::optional<std::string> version;
  if (std::filesystem::exists(path)) {
    const auto bytes = TavrinFileSystem::ReadAllBytes(path);
    version = bytes ? VersionOf(*bytes) : std::nullopt;
    if (!version) TavrinFileSystem::KeepAsBad(path, "holds no text member 'Version', it is made anew");
  }
  if (!version) {
    const auto text = GetEngine().GetResources().LoadText(USER_DATA_RESOURCE);
    version = text ? VersionOf(*text) : std::nullopt;
    if (!version) {
      TavrinLogger::LogError("Tavrin: LoadUserData: the resource text 'userdata' is missing or holds no 'Version'!");
      // Leaves UserData untouched, so its version stays what it was.
      return;
    }
    // `text` is present here, since the version came from it. It is copied whole, so members
    // besides "Version" reach the file too; a failed write does not stop the version from being
    // used.
    TavrinFileSystem::WriteAtomically(path, *text);
  }
  UserData::SetVersion(std::move(version));
}

bool Tavrin::SaveUserData() {
  nlohmann::ordered_json json;
  // With no version set this writes null, which VersionOf rejects, so the next LoadUserData starts
  // again from the resource text.
  json["Version"] = UserData::Version() ? nlohmann::ordered_json(*UserData::Version()) : nlohmann::ordered_json();
  return TavrinFileSystem::WriteAtomically(TavrinPaths::InPersistentData(USER_DATA_FILE), json.dump());
}

bool Tavrin::LoadConfiguration() {
  std::optional<TavrinSettings> settings;
  if (const auto json = GetEngine().GetResources().LoadConfig(TavrinSettings::ASSET_NAME)) {
    std::string error;
    settings = TavrinSettings::FromJson(*json, error);
    if (!settings) TavrinConsole::Error(TavrinLogger::FormatLine(LogLevels::Error, "TavrinSettings: " + error));
  }
  // Stored even when it is none: a failed load also clears a configuration set earlier, and Awake
  // then quits.
  SetSettings(std::move(settings));
  return Settings() != nullptr;
}

void Tavrin::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    // Destroyed at the end of the frame; inactive until then, so it does nothing at all.
    GetGameObject().SetActive(false);
    GetEngine().Destroy(GetGameObject());
    return;
  }
  State().instance = this;
  GetEngine().DontDestroyOnLoad(GetGameObject());
  // Must precede LoadSettings and LoadUserData, which ask TavrinPaths where their files are.
  TavrinPaths::SetPersistentDataPath(GetEngine().PersistentDataPath());

  if (!LoadConfiguration()) {
    // Shown whatever the thresholds: they are not configured yet, and a game that
    // quits at once must say why.
    TavrinConsole::Error(TavrinLogger::FormatLine(
        LogLevels::Error,
        "TavrinSettings haven't been set yet, please make sure you have configured Tavrin environment!"));
    GetEngine().Quit();
    return;
  }
  const TavrinSettings& settings = *Settings();
  // An override of Disabled counts as a value, so it turns console logging off even when the
  // configuration names a level.
  const LogLevels console = State().consoleOverride.value_or(settings.MinConsoleLogLevel);
  if (console != LogLevels::Disabled) TavrinLogger::StartConsoleLogging(console);
  if (settings.MinFileLogLevel != LogLevels::Disabled) {
    TavrinLogger::StartFileLogging(settings.MinFileLogLevel, settings.LogFileName);
  }
  TavrinLogger::InstallAsEngineSink();

  TavrinLogger::LogDevelopment("Tavrin: Awake!");
  State().userSettings.emplace();
  // Called directly because levels set before this point raised their events with no root
  // subscribed. At the initial level 0 it silences both buses until a sound level is set.
  HandleSoundSettingChange(SoundLevel());
  OnSoundSettingChanged.Subscribe(this, &Tavrin::HandleSoundSettingChange);
  OnMusicSettingChanged.Subscribe(this, &Tavrin::HandleMusicSettingChange);
}

void Tavrin::Start() {
  TavrinLogger::LogDevelopment("Tavrin: Start!");
  TavrinUserSettings::Load();
  LoadUserData();
  TavrinStatistics::Initialize();
  TavrinSaveManager::Initialize();
}

void Tavrin::Update() {
  OnFrameStep.Raise();
  if (TavrinStatistics* statistics = TavrinStatistics::Instance()) {
    statistics->Update(GetEngine().GetTime().UnscaledDeltaTime());
  }
  if (GetEngine().GetInput().GetKeyDown(engine::Key::Escape)) OnEscapeButtonPressed.Raise();
}

void Tavrin::OnDestroy() {
  // A duplicate rejected by Awake is destroyed as well; it never subscribed and must not clear the
  // live root's instance.
  if (Instance() != this) return;
  State().instance = nullptr;
  OnSoundSettingChanged.Unsubscribe(this);
  OnMusicSettingChanged.Unsubscribe(this);
}

void Tavrin::HandleSoundSettingChange(int level) {
  // The buses also silence what starts later (the first click, an act's sounds).
  ApplyBusGains();
  MuteSources(level);
}

void Tavrin::MuteSources(int level) {
  const std::vector<engine::AudioSource*> sources = GetEngine().FindComponents<engine::AudioSource>();
  if (sources.empty()) {
    // Nothing plays yet: try again with the same level after each frame until something does.
    TavrinScheduler::DoAfterEndOfFrame([level] {
      // Looks the root up again instead of capturing `this`, which may be destroyed before the
      // frame ends. Without a root the retries stop.
      if (Tavrin* root = Instance()) root->MuteSources(level);
    });
    return;
  }
  // Only mute and unmute: a volume set here would raise sources meant to be quiet.
  for (engine::AudioSource* source : sources) source->SetMute(level == 0);
}

void Tavrin::HandleMusicSettingChange(int /*level*/) { ApplyBusGains(); }

// Reads both levels afresh, so either handler can call it. Sound level 0 silences the music too;
// any level above 0 plays the Sounds bus at full gain. The clamp matters when the configured
// maximum is below 8: level 8 of maximum 4 would otherwise give a gain of 2.0.
void Tavrin::ApplyBusGains() {
  engine::AudioSystem& audio = GetEngine().GetAudio();
  const bool soundOn = SoundLevel() > 0;
  audio.SetBusGain(engine::AudioBus::Music, soundOn ? std::clamp(MusicLevel01(), 0.0f, 1.0f) : 0.0f);
  audio.SetBusGain(engine::AudioBus::Sounds, soundOn ? 1.0f : 0.0f);
}
