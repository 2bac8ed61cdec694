/*
 * Fetches localized texts by term and fills in their arguments; a text that cannot be formatted
 * with them is logged and returned unformatted.
 */
#include "framework/ui/TLoc.h"

#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinLocalizationManager.h"

std::string TLoc::Get(std::string_view term) { return TavrinLocalizationManager::Get(term); }

std::string TLoc::Format(std::string_view term, std::span<const TavrinFormatArgument> arguments) {
  std::string text = Get(term);
  if (auto formatted = TavrinFormat::TryFormat(text, arguments)) return std::move(*formatted);
  TavrinLogger::LogError("TLoc: Get: the text of '{0}' is no valid format for {1} arguments, it is shown as it is: {2}",
                         term, arguments.size(), text);
  return text;
}
