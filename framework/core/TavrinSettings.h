#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/LogLevels.h"
#include "framework/core/TavrinSaveContainerInfo.h"
#include "framework/core/TavrinWindows.h"

/// The framework configuration asset: build-wide settings, read once by the framework
/// root. The member values below are those of a newly made asset; the game's own values
/// live in the configuration asset "TavrinSettings" (content/config/TavrinSettings.json),
/// one JSON member per field, enumerations by their member names.
class TavrinSettings {
 public:
  static constexpr const char* ASSET_NAME = "TavrinSettings";

  // Encryption
  /// Whether protected files (statistics, saves) are enciphered.
  bool EncryptFiles = false;
  /// The cipher key: 16, 24 or 32 ASCII characters. A secret: never logged.
  std::string EncryptionKey;

  // Game Settings
  int DefaultMusicLevel = 1;
  int MaximumMusicLevel = 1;
  int DefaultSoundLevel = 1;
  int MaximumSoundLevel = 1;
  std::vector<std::string> InstalledPackages;
  std::vector<std::string> InstalledPackageVersions;

  // Log
  LogLevels MinConsoleLogLevel = LogLevels::Disabled;
  LogLevels MinFileLogLevel = LogLevels::Disabled;
  /// A relative name lives in the persistent data folder.
  std::string LogFileName;

  // Data Files
  std::vector<std::string> DataFiles{"settings.json", "userdata.json"};

  // Localization
  std::vector<std::string> AvailableLanguages{"English"};
  std::string DefaultLanguage = "English";
  std::string EditorLanguage = "English";

  // Save System
  std::vector<TavrinSaveContainerInfo> SaveContainers{
      {0, "Settings", true, true},         {1, "GlobalAutomatic", true, true}, {2, "GlobalManual", true, false},
      {3, "PlayerAutomatic", false, true}, {4, "PlayerManual", false, false},
  };

  // UI
  TavrinWindows InitialScene = TavrinWindows::MainMenu;
  std::vector<TavrinWindows> UIsToPreload;
  std::vector<TavrinChildWindows> ChildUIsToPreload{TavrinChildWindows::InformationScreen};

  /// The system's language when `AvailableLanguages` holds exactly its name, else
  /// `DefaultLanguage`.
  std::string GetDefaultLanguage() const;
  /// The same choice for a given system language name.
  std::string GetDefaultLanguage(std::string_view systemLanguage) const;

  /// The settings of a configuration asset's JSON: members missing from it keep the
  /// values of a new asset. None, with `error` naming the member, when a member has the
  /// wrong type or an unknown value, or names no field.
  static std::optional<TavrinSettings> FromJson(const nlohmann::json& json, std::string& error);
};
