#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/TavrinLocalizationTable.h"

class TavrinLocalizer;

/// The texts of the current language. Each language has one table, read from the text
/// resource "Localization/Localize_" + its English name ("Localization/Localize_German"):
/// one JSON object whose members map a key to its text. The default language's table
/// (`TavrinSettings::DefaultLanguage`) is read once and answers every key the current
/// table lacks; a key that neither holds reads as itself.
///
/// The framework core's language (`TavrinCurrentLanguage`, which the root and the user
/// settings read and write) is this manager's `CurrentLanguage` from the start of the run.
/// Tables are read through the resources of the engine that runs the scheduler object, so
/// a language change before that object exists logs an error and leaves the tables empty.
///
/// Class-wide state for the whole run; main thread only. A language change raises no
/// event: it refreshes every active `TavrinLocalizer` instead.
class TavrinLocalizationManager {
 public:
  static constexpr const char* VERSION = "0.2.0";
  /// The text resource of a language is this followed by the language's name.
  static constexpr const char* RESOURCE_PREFIX = "Localization/Localize_";

  /// None until the first language is set.
  static const std::optional<std::string>& CurrentLanguage();
  /// Writing the current name again does nothing (case counts: "english" is another
  /// name); any other name becomes current and `OnCurrentLanguageChanged` runs.
  static void SetCurrentLanguage(std::string language);

  /// The text of `term` in the current language, else in the default language, else
  /// `term` itself.
  static std::string Get(std::string_view term);
  /// The same lookup; false, with `content` untouched, when neither table holds `term`.
  static bool TryGet(std::string_view term, std::string& content);
  /// Whether the default language's table holds `term`.
  static bool Exists(std::string_view term);

  /// Adds every translation of the language's resource to `translations`. A missing
  /// resource logs an error and adds nothing; so does a resource that is no JSON object.
  /// Members that are no text, or repeat a key (also in another case), are skipped with
  /// an error line each; the others are added.
  static void LoadLocalization(const std::string& language, TavrinLocalizationTable& translations);
  /// Rebuilds the current table (loading the default table first while it is empty),
  /// refreshes every active localizer in activation order and stores the language in
  /// the user settings record.
  static void OnCurrentLanguageChanged();

  /// The default language's table; filled at the first language change.
  static TavrinLocalizationTable& DefaultTranslations();
  /// The localizers whose objects are active, in activation order; each adds itself
  /// when it becomes active and removes itself when it stops being so.
  static std::vector<engine::Ref<TavrinLocalizer>>& ActiveLocalizers();

  /// Forgets both tables, the current language and the localizers, as a new run finds
  /// them (for programs and tests that start several runs in one process).
  static void Reset();
};
