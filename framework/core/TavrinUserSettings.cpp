/*
 * Holds the player's one settings record, reads and writes it as JSON and passes its values on to
 * the framework. `Load` creates the record; before that, `Save` does nothing. A change to a field
 * of `Instance` takes effect with `Apply` and reaches the file with `Save`, and neither calls the
 * other.
 */
#include "framework/core/TavrinUserSettings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/core/Tavrin.h"
#include "framework/core/TavrinCurrentLanguage.h"
#include "framework/core/TavrinFile.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinPaths.h"

namespace {

std::optional<TavrinUserSettings>& Stored() {
  static std::optional<TavrinUserSettings> settings;
  return settings;
}

// A whole number, also when written with a fraction of zero (10.0).
bool ReadLevel(const nlohmann::json& json, const char* name, int& level) {
  const auto member = json.find(name);
  // A missing member counts as success and leaves `level` as it was.
  if (member == json.end()) return true;
  if (member->is_number_integer()) {
    const auto value = member->get<std::int64_t>();
    // Compared in 64 bits before narrowing, so 3000000000 is refused instead of wrapping.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    level = static_cast<int>(value);
    return true;
  }
  if (!member->is_number_float()) return false;
  const double value = member->get<double>();
  // 10.5 fails the first test. The range test has to precede the cast, which is undefined for a
  // double that does not fit.
  if (value != std::trunc(value) || std::abs(value) > std::numeric_limits<int>::max()) return false;
  level = static_cast<int>(value);
  return true;
}

}  // namespace

std::filesystem::path TavrinUserSettings::SaveFilePath() { return TavrinPaths::InPersistentData(SAVE_FILE); }

TavrinUserSettings* TavrinUserSettings::Instance() { return Stored() ? &*Stored() : nullptr; }

void TavrinUserSettings::Load() {
  const std::filesystem::path path = SaveFilePath();
  std::optional<TavrinUserSettings> loaded;
  if (std::filesystem::exists(path)) {
    const auto text = TavrinFile::ReadAllText(path, true);
    if (text) loaded = FromJson(*text);
    // The bad file is put aside before `ResetToDefault` writes a new one to the same path.
    if (!loaded) TavrinFileSystem::KeepAsBad(path, "is no settings record, the default settings are used");
  }
  if (loaded) {
    Stored() = std::move(loaded);
  } else {
    // The record must exist first, because the `Save` inside `ResetToDefault` writes `Stored` and
    // gives up when it is empty.
    Stored().emplace();
    Stored()->ResetToDefault();
  }
  Stored()->Apply();
}

bool TavrinUserSettings::Save() {
  if (!Stored()) return false;
  return TavrinFile::WriteAllText(SaveFilePath(), Stored()->ToJson(), true);
}

// The record itself is not clamped: a level of 10 is applied as 8 and still saved as 10.
void TavrinUserSettings::Apply() const {
  TavrinCurrentLanguage::Set(CurrentLanguage);
  Tavrin::SetSoundLevel(SoundLevel);
  Tavrin::SetMusicLevel(MusicLevel);
}

void TavrinUserSettings::ResetToDefault() {
  MusicLevel = 10;
  SoundLevel = 10;
  // Takes the configured language as it stands; the system's language is not asked for here.
  CurrentLanguage = Tavrin::Settings() != nullptr ? Tavrin::Settings()->DefaultLanguage : "English";
  Save();
}

std::string TavrinUserSettings::ToJson() const {
  // The ordered type keeps the members as inserted; the plain one would sort "CurrentLanguage" to
  // the front.
  nlohmann::ordered_json json;
  json["MusicLevel"] = MusicLevel;
  json["SoundLevel"] = SoundLevel;
  json["CurrentLanguage"] = CurrentLanguage;
  return json.dump();
}

std::optional<TavrinUserSettings> TavrinUserSettings::FromJson(std::string_view text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  TavrinUserSettings settings;
  if (!ReadLevel(json, "MusicLevel", settings.MusicLevel) || !ReadLevel(json, "SoundLevel", settings.SoundLevel)) {
    return std::nullopt;
  }
  if (const auto language = json.find("CurrentLanguage"); language != json.end()) {
    if (!language->is_string()) return std::nullopt;
    settings.CurrentLanguage = language->get<std::string>();
  }
  return settings;
}
