#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "framework/core/LogLevels.h"
#include "framework/core/TavrinJsonObject.h"
#include "framework/core/TavrinSettings.h"

/// The root of the framework: one object placed in the first scene ("Preload"), after
/// the scheduler object. It lives for the whole run and survives every scene change.
///
/// When it is created it loads the configuration asset "TavrinSettings", sets the log
/// thresholds and mutes every audio source until a sound level is applied. On its first
/// frame it applies the player's settings ("Settings.json"), reads the user data
/// ("userdata.json") and starts the statistics. Every frame it runs the game's frame
/// steps and counts the played time.
///
/// The class is also the framework's static hub: the configuration, the music and sound
/// levels with their change events, and the settings object written to "settings.json".
/// Everything runs on the main thread; events are raised inside the call that causes them.
class Tavrin final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  /// The one live root; null before it is created and after it is destroyed.
  static Tavrin* Instance();
  /// The configuration loaded at creation; null when it is missing.
  static const TavrinSettings* Settings();
  /// Replaces the configuration. The root sets it when it is created; programs and tests
  /// that run without a root set it themselves.
  static void SetSettings(std::optional<TavrinSettings> settings);

  /// The open bag of settings written to "settings.json"; other code may add members to
  /// it. Null until the root is created.
  static TavrinJsonObject* UserSettings();

  /// 0..8. Writing clamps to 0..8 (whatever the configured maxima say), stores the value
  /// and raises `OnMusicSettingChanged` with it, also when it did not change. The root
  /// plays the music bus at `MusicLevel01`.
  static int MusicLevel();
  static void SetMusicLevel(int level);
  /// 0..8, as the music level, with `OnSoundSettingChanged`; the root applies every
  /// write to the audio sources and the buses.
  static int SoundLevel();
  static void SetSoundLevel(int level);
  /// The level divided by the configured maximum, not clamped (level 8 of maximum 1 is
  /// 8.0); 0 without a configuration.
  static float MusicLevel01();
  static float SoundLevel01();

  /// Writes "settings.json": the music level, the sound level and the current language
  /// set into `UserSettings`, then `BeforeSettingsSaved`, then the object's compact text
  /// (UTF-8, no byte-order mark, never enciphered). False when the file is not written.
  static bool SaveSettings();
  /// Reads "settings.json" into `UserSettings` and applies it; without the file (or with
  /// one that does not parse, which is kept as "settings.json.bad") applies the defaults
  /// and writes it. Raises `OnSettingsLoaded` at the end.
  static void LoadSettings();
  /// The configured default levels and the default language for this device.
  static void LoadDefaultSettings();
  /// 0.6 on phones and tablets, 1.0 elsewhere: the target volume of audio fades.
  static float GetMaximumSoundVolume();

  /// Uses this console threshold instead of the configured one (the command line's
  /// "--log-console LEVEL"). Call it before the root is created.
  static void OverrideConsoleLogLevel(LogLevels level);

  static inline engine::Event<> OnSettingsLoaded;
  static inline engine::Event<> BeforeSettingsSaved;
  static inline engine::Event<> OnEscapeButtonPressed;
  static inline engine::Event<int> OnMusicSettingChanged;
  static inline engine::Event<int> OnSoundSettingChanged;
  /// Raised first in every per-frame step: the game's state step and then its input
  /// step subscribe here, in that order.
  static inline engine::Event<> OnFrameStep;

  /// The shared waits for routines: the end of the current frame, the next fixed step.
  static constexpr engine::EndOfFrame WaitForEndOfFrame{};
  static constexpr engine::FixedStep WaitForFixedUpdate{};

  /// Writes "userdata.json" from the resource text "userdata" when it does not exist (or
  /// does not parse, when it is kept as "userdata.json.bad"), then reads its "Version".
  void LoadUserData();
  /// Writes "userdata.json" with the single member "Version". False when it is not written.
  bool SaveUserData();
  /// Mutes every audio source on an active object for level 0 and unmutes it otherwise
  /// (volumes are left alone, on phones too); with no audio source yet, tries again at
  /// the end of each frame, with this same level, until there is one. The audio buses
  /// follow at once: at level 0 both are silent, so sources made later are not heard.
  void HandleSoundSettingChange(int level);
  /// The music bus plays at `MusicLevel01` (at most 1) while the sound is on.
  void HandleMusicSettingChange(int level);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool LoadConfiguration();
  void ApplyBusGains();
  /// Mutes (level 0) or unmutes the sources on active objects; with none yet, tries again
  /// after each frame with the same level.
  void MuteSources(int level);
};
