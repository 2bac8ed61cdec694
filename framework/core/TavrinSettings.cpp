/*
 * Turns the JSON of a configuration asset into a settings object and picks the language to start
 * with. A table pairs each accepted member name with a reader, and the type of the target field
 * selects the `Read` overload that does the work. Readers of lists and save containers call the
 * readers of their parts, and each level puts its own place in front of the message, so an error
 * leads from the setting down to the faulty value. The first bad member ends the reading, and no
 * half-read object is returned.
 */
#include "framework/core/TavrinSettings.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/TavrinSystemLanguage.h"
#include "framework/core/TavrinWindowNames.h"

namespace {

using Json = nlohmann::json;

// Each reader sets `value` and returns true, or leaves it and names what was expected.
bool Read(const Json& json, bool& value, std::string& expected) {
  // The assignment binds tighter than the comma, so this fills `expected` and then returns false.
  if (!json.is_boolean()) return expected = "true or false", false;
  value = json.get<bool>();
  return true;
}

bool Read(const Json& json, int& value, std::string& expected) {
  // The JSON library holds 1.0 as a floating-point number, so it is refused here although its
  // fraction is zero.
  if (!json.is_number_integer()) return expected = "a whole number", false;
  value = json.get<int>();
  return true;
}

bool Read(const Json& json, std::uint8_t& value, std::string& expected) {
  // A parsed -1 is held as a signed number and fails the first test; 256 fails the second.
  if (!json.is_number_unsigned() || json.get<unsigned>() > 255) return expected = "a whole number 0..255", false;
  value = static_cast<std::uint8_t>(json.get<unsigned>());
  return true;
}

bool Read(const Json& json, std::string& value, std::string& expected) {
  if (!json.is_string()) return expected = "a text", false;
  value = json.get<std::string>();
  return true;
}

bool Read(const Json& json, TavrinWindows& value, std::string& expected) {
  // A value that is no text and a text that is no window name both end as an empty optional, so
  // one message covers both.
  const auto window = json.is_string() ? TavrinWindowNames::ParseWindow(json.get<std::string>()) : std::nullopt;
  if (!window) return expected = "one of " + TavrinWindowNames::ListWindows(), false;
  value = *window;
  return true;
}

bool Read(const Json& json, TavrinChildWindows& value, std::string& expected) {
  const auto child = json.is_string() ? TavrinWindowNames::ParseChildWindow(json.get<std::string>()) : std::nullopt;
  if (!child) return expected = "one of " + TavrinWindowNames::ListChildWindows(), false;
  value = *child;
  return true;
}

bool Read(const Json& json, LogLevels& value, std::string& expected) {
  const auto level = json.is_string() ? LogLevelFromName(json.get<std::string>()) : std::nullopt;
  if (!level) {
    // This list is fixed text, unlike the window lists, which are built from their name tables; a
    // new level name has to be added here too.
    expected = "one of Disabled Error Operation Warning Information Debug Development";
    return false;
  }
  value = *level;
  return true;
}

bool Read(const Json& json, TavrinSaveContainerInfo& value, std::string& expected) {
  if (!json.is_object()) return expected = "an object", false;
  // Filled apart from `value`, so that a failure halfway leaves the caller's record as it was.
  TavrinSaveContainerInfo read;
  // A missing member is an error here, while a missing top-level setting keeps its default. Extra
  // members of the object are not looked at.
  const auto member = [&](const char* name, auto& field) {
    const auto found = json.find(name);
    if (found == json.end()) return expected = std::string("the member ") + name, false;
    if (!Read(*found, field, expected)) return expected = std::string(name) + ": " + expected, false;
    return true;
  };
  // The chain stops at the first failure, so `expected` describes that member and is not
  // overwritten by a later one.
  if (!member("ContainerId", read.ContainerId) || !member("ContainerName", read.ContainerName) ||
      !member("IsGlobalContainer", read.IsGlobalContainer) ||
      !member("IsAutomaticallySaved", read.IsAutomaticallySaved)) {
    return false;
  }
  // `size` counts bytes, so a letter outside ASCII uses up more than one of the allowed
  // characters.
  if (read.ContainerName.empty() || read.ContainerName.size() > TavrinSaveContainerInfo::MAX_NAME_LENGTH) {
    return expected = "ContainerName: a name of 1 to " + std::to_string(TavrinSaveContainerInfo::MAX_NAME_LENGTH) + " characters",
           false;
  }
  value = std::move(read);
  return true;
}

// The overloads for the element types must stay above this template: the call in the loop finds
// only those declared before it.
template <typename T>
bool Read(const Json& json, std::vector<T>& value, std::string& expected) {
  if (!json.is_array()) return expected = "a list", false;
  // The list read replaces the default one and is not added to it: ["German"] for
  // `AvailableLanguages` drops "English", and [] leaves the list empty.
  std::vector<T> read(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    // Items count from 0. A number as the name of the third container gives "item 2:
    // ContainerName: a text".
    if (!Read(json[i], read[i], expected)) return expected = "item " + std::to_string(i) + ": " + expected, false;
  }
  value = std::move(read);
  return true;
}

using FieldReader = std::function<bool(TavrinSettings&, const Json&, std::string&)>;

// Binds a name to a field through a member pointer, so one reader serves whichever settings object
// it is given. The name is kept as a view and must outlive the table, as the literals below do.
template <typename T>
std::pair<std::string_view, FieldReader> Field(std::string_view name, T TavrinSettings::*member) {
  return {name, [member](TavrinSettings& settings, const Json& json, std::string& expected) {
            return Read(json, settings.*member, expected);
          }};
}

// Built on the first call and shared afterwards. A new field of the class needs a line here, or
// `FromJson` refuses its member as unknown.
const std::vector<std::pair<std::string_view, FieldReader>>& Fields() {
  static const std::vector<std::pair<std::string_view, FieldReader>> fields{
      Field("EncryptFiles", &TavrinSettings::EncryptFiles),
      Field("EncryptionKey", &TavrinSettings::EncryptionKey),
      Field("DefaultMusicLevel", &TavrinSettings::DefaultMusicLevel),
      Field("MaximumMusicLevel", &TavrinSettings::MaximumMusicLevel),
      Field("DefaultSoundLevel", &TavrinSettings::DefaultSoundLevel),
      Field("MaximumSoundLevel", &TavrinSettings::MaximumSoundLevel),
      Field("InstalledPackages", &TavrinSettings::InstalledPackages),
      Field("InstalledPackageVersions", &TavrinSettings::InstalledPackageVersions),
      Field("MinConsoleLogLevel", &TavrinSettings::MinConsoleLogLevel),
      Field("MinFileLogLevel", &TavrinSettings::MinFileLogLevel),
      Field("LogFileName", &TavrinSettings::LogFileName),
      Field("DataFiles", &TavrinSettings::DataFiles),
      Field("AvailableLanguages", &TavrinSettings::AvailableLanguages),
      Field("DefaultLanguage", &TavrinSettings::DefaultLanguage),
      Field("EditorLanguage", &TavrinSettings::EditorLanguage),
      Field("SaveContainers", &TavrinSettings::SaveContainers),
      Field("InitialScene", &TavrinSettings::InitialScene),
      Field("UIsToPreload", &TavrinSettings::UIsToPreload),
      Field("ChildUIsToPreload", &TavrinSettings::ChildUIsToPreload),
  };
  return fields;
}

}  // namespace

std::string TavrinSettings::GetDefaultLanguage() const { return GetDefaultLanguage(TavrinSystemLanguage::Name()); }

// The names must match in case too. With only "English" available, "French" gives
// `DefaultLanguage`, which is itself not looked up in the list.
std::string TavrinSettings::GetDefaultLanguage(std::string_view systemLanguage) const {
  const bool available = std::find(AvailableLanguages.begin(), AvailableLanguages.end(), systemLanguage) !=
                         AvailableLanguages.end();
  return available ? std::string(systemLanguage) : DefaultLanguage;
}

std::optional<TavrinSettings> TavrinSettings::FromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "expected an object of settings";
    return std::nullopt;
  }
  TavrinSettings settings;
  // The library keeps members sorted by name, so of several bad ones the first in that order is
  // reported, not the first in the file.
  for (const auto& [name, value] : json.items()) {
    const auto& fields = Fields();
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& entry) { return entry.first == name; });
    if (field == fields.end()) {
      // Refusing unknown names makes a misspelt setting fail loudly instead of leaving its default
      // in force.
      error = "'" + name + "' is no setting";
      return std::nullopt;
    }
    std::string expected;
    if (!field->second(settings, value, expected)) {
      error = "'" + name + "': expected " + expected;
      return std::nullopt;
    }
  }
  return settings;
}
