/*
 * Answers key lookups from two tables, the current language's first and then the default's.
 * `SetCurrentLanguage` stores the name and runs `OnCurrentLanguageChanged`, which rebuilds the
 * current table from JSON resources, passes the language to the UI fonts, refreshes the registered
 * localizers and finally writes the user settings. The tables, the localizer list and the language
 * live in one static state that the lookups and the loader share.
 */
#include "framework/ui/TavrinLocalizationManager.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinCurrentLanguage.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinUserSettings.h"
#include "framework/ui/TavrinLocalizer.h"
#include "framework/ui/TavrinRunningEngine.h"

namespace {

struct LocalizationState {
  TavrinLocalizationTable activeTranslations;
  TavrinLocalizationTable defaultTranslations;
  std::vector<engine::Ref<TavrinLocalizer>> activeLocalizers;
  std::optional<std::string> currentLanguage;
};

// Built at first use, so code that runs during static initialisation can reach it whatever the
// order of the source files.
LocalizationState& State() {
  static LocalizationState state;
  return state;
}

// From the start of the run, the language the root and the user settings read and write
// is this manager's.
const bool bound = [] {
  TavrinCurrentLanguage::Bind([] { return State().currentLanguage.value_or(std::string()); },
                              [](std::string language) { TavrinLocalizationManager::SetCurrentLanguage(std::move(language)); });
  return true;
}();

std::string DefaultLanguage() {
  if (const TavrinSettings* settings = Tavrin::Settings()) return settings->DefaultLanguage;
  const std::string fallback = TavrinSettings().DefaultLanguage;
  TavrinLogger::LogError("TavrinLocalizationManager: there are no TavrinSettings, the default language is {0}!", fallback);
  return fallback;
}

// The pointer leads into the table, so it holds only until the entry is erased or the table is
// cleared or replaced.
const std::string* Find(const TavrinLocalizationTable& table, std::string_view term) {
  const auto found = table.find(term);
  return found == table.end() ? nullptr : &found->second;
}

const std::string* Lookup(std::string_view term) {
  if (const std::string* text = Find(State().activeTranslations, term)) return text;
  return Find(State().defaultTranslations, term);
}

// In the order of the file, so of two keys that differ only in case the first one stays.
std::optional<nlohmann::ordered_json> ParseTranslations(std::string_view text, std::string& error) {
  try {
    // The two flags after the null callback make the parser throw on bad input, which the handler
    // below turns into `error`, and make it accept comments in the JSON.
    return nlohmann::ordered_json::parse(TavrinFileSystem::WithoutByteOrderMark(text), nullptr, true, true);
  } catch (const nlohmann::ordered_json::exception& exception) {
    error = exception.what();
    return std::nullopt;
  }
}

void AddTranslations(const std::string& language, const nlohmann::ordered_json& object,
                     TavrinLocalizationTable& translations) {
  for (const auto& [key, text] : object.items()) {
    if (!text.is_string()) {
      TavrinLogger::LogError("TavrinLocalizationManager: LoadLocalization: {0}: '{1}' is no text, it is skipped!", language,
                             key);
      continue;
    }
    // `emplace` leaves an existing entry alone, and the table's equality ignores ASCII case: after
    // "Game_Title", a "game_title" is reported and dropped. Entries that were in the table before
    // the call win in the same way.
    if (!translations.emplace(key, text.get<std::string>()).second) {
      TavrinLogger::LogError(
          "TavrinLocalizationManager: LoadLocalization: {0}: '{1}' is there twice (case not counted), the first is kept!",
          language, key);
    }
  }
}

}  // namespace

const std::optional<std::string>& TavrinLocalizationManager::CurrentLanguage() { return State().currentLanguage; }

void TavrinLocalizationManager::SetCurrentLanguage(std::string language) {
  // An optional without a value equals no string, so the first language set always passes this
  // check, even an empty name.
  if (State().currentLanguage == language) return;
  // Stored before the refresh, which reads the language from the state. A nested call with the
  // same name then ends at the check above.
  State().currentLanguage = std::move(language);
  OnCurrentLanguageChanged();
}

std::string TavrinLocalizationManager::Get(std::string_view term) {
  const std::string* text = Lookup(term);
  return text != nullptr ? *text : std::string(term);
}

bool TavrinLocalizationManager::TryGet(std::string_view term, std::string& content) {
  const std::string* text = Lookup(term);
  if (text == nullptr) return false;
  content = *text;
  return true;
}

bool TavrinLocalizationManager::Exists(std::string_view term) {
  // The current table is not asked, so a key that only the current language has gives false here
  // although `Get` finds its text.
  return Find(State().defaultTranslations, term) != nullptr;
}

void TavrinLocalizationManager::LoadLocalization(const std::string& language, TavrinLocalizationTable& translations) {
  TavrinLogger::LogInformation("TavrinLocalizationManager: LoadLocalization: {0}! Active Localizers: {1}", language,
                               State().activeLocalizers.size());
  engine::Engine* running = TavrinRunningEngine("TavrinLocalizationManager: LoadLocalization");
  if (running == nullptr) return;
  const auto text = running->GetResources().LoadText(RESOURCE_PREFIX + language);
  if (!text) {
    TavrinLogger::LogError("TavrinLocalizationManager: LoadLocalization: File not found; {0}!", language);
    return;
  }
  std::string error;
  const auto json = ParseTranslations(*text, error);
  if (!json || !json->is_object()) {
    // `error` has text only when parsing failed; JSON that parsed into, say, an array gets the
    // fixed message instead.
    TavrinLogger::LogError("TavrinLocalizationManager: LoadLocalization: {0} is no JSON object of texts: {1}!", language,
                           json ? "its content is no object" : error);
    return;
  }
  AddTranslations(language, *json, translations);
}

void TavrinLocalizationManager::OnCurrentLanguageChanged() {
  TavrinLogger::LogDevelopment("TavrinLocalizationManager: OnCurrentLanguageChanged!");
  LocalizationState& state = State();
  const std::string defaultLanguage = DefaultLanguage();
  // An empty table counts as not loaded, so a load that failed is tried again at the next language
  // change.
  if (state.defaultTranslations.empty()) LoadLocalization(defaultLanguage, state.defaultTranslations);

  // Loading only adds and never overwrites, so texts left from the previous language would win
  // over the new ones.
  state.activeTranslations.clear();
  const std::string language = state.currentLanguage.value_or(std::string());
  if (language == defaultLanguage) {
    // This is a copy, so clearing the current table at the next change leaves the default one
    // intact.
    state.activeTranslations = state.defaultTranslations;
  } else {
    LoadLocalization(language, state.activeTranslations);
  }

  // Labels draw the language's own forms of the characters it shares with others.
  if (engine::Engine* running = TavrinRunningEngine("TavrinLocalizationManager: OnCurrentLanguageChanged")) {
    running->GetUi().Fonts().SetLanguage(language);
  }

  // A copy: a label refresh may switch objects on or off, which edits the list.
  const std::vector<engine::Ref<TavrinLocalizer>> localizers = state.activeLocalizers;
  // The current table must be complete by now, because `UpdateLabel` calls back into `Get`.
  // References found empty when their turn comes are skipped.
  for (const auto& localizer : localizers) {
    if (localizer) localizer->UpdateLabel();
  }

  if (TavrinUserSettings* settings = TavrinUserSettings::Instance()) settings->CurrentLanguage = language;
}

TavrinLocalizationTable& TavrinLocalizationManager::DefaultTranslations() { return State().defaultTranslations; }

std::vector<engine::Ref<TavrinLocalizer>>& TavrinLocalizationManager::ActiveLocalizers() {
  return State().activeLocalizers;
}

// The state object stays where it is, so references handed out earlier by `DefaultTranslations` or
// `ActiveLocalizers` remain valid and now show empty containers.
void TavrinLocalizationManager::Reset() { State() = LocalizationState(); }
