#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The play statistics, kept in "_statistics.hdf" in the persistent data folder as one
/// compact JSON object {"TotalPlayedSeconds":N}, enciphered when the configuration says
/// so. Read once at start-up; only `SaveData` writes the file.
class TavrinStatistics {
 public:
  static constexpr const char* FILE_NAME = "_statistics.hdf";

  /// The record in use; null until `Initialize` ran.
  static TavrinStatistics* Instance();
  /// Reads the file into `Instance`, restoring the played time, or starts at 0 seconds
  /// without the file (or with one that cannot be read, which is kept as NAME.bad). A
  /// second call logs an error and keeps the record.
  static void Initialize();
  /// Writes `Instance`; false when there is none or the file is not written.
  static bool SaveData();

  /// Adds one frame's unscaled duration, so paused time counts too.
  void Update(double unscaledDeltaSeconds);
  float TotalPlayedSeconds() const { return _totalPlayedSeconds; }

  std::string ToJson() const;
  static std::optional<TavrinStatistics> FromJson(std::string_view text);

 private:
  float _totalPlayedSeconds = 0.0f;
};
