#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The player's settings record, kept in "Settings.json" in the persistent data folder:
/// always plain UTF-8 with a byte-order mark, one compact JSON object with the members
/// "MusicLevel", "SoundLevel" and "CurrentLanguage" in this order.
class TavrinUserSettings {
 public:
  static constexpr const char* SAVE_FILE = "Settings.json";
  static std::filesystem::path SaveFilePath();

  /// The record in use; null until `Load` ran.
  static TavrinUserSettings* Instance();

  /// Reads "Settings.json" into `Instance` and applies it. Without the file, or with one
  /// that does not read as the record (kept as "Settings.json.bad"), the record is reset
  /// to the defaults, which writes the file, before it is applied.
  static void Load();
  /// Writes `Instance`; false when there is none or the file is not written.
  static bool Save();

  /// The language, then the sound level, then the music level, into the framework root
  /// (which clamps the levels to 0..8).
  void Apply() const;
  /// Levels 10 and 10 and the configured default language, then `Save`.
  void ResetToDefault();

  /// The record's compact JSON text, without the byte-order mark.
  std::string ToJson() const;
  /// The record of a JSON text: members it lacks keep their values after construction,
  /// members it does not know are ignored. None when the text is no JSON object or a
  /// known member has the wrong type.
  static std::optional<TavrinUserSettings> FromJson(std::string_view text);

  /// Applied clamped to 0..8.
  int MusicLevel = 10;
  int SoundLevel = 10;
  std::string CurrentLanguage = "English";
};
