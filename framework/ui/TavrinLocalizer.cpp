/*
 * Writes a key's text to the label beside it, then sizes and shifts that label by a per-language
 * setting. `Awake` records the authored size and height once, and `UpdateLabel` computes from
 * these records each time, so repeated language changes do not add up. Between `OnEnable` and
 * `OnDisable` the component stands in the manager's list, through which language changes reach it.
 */
#include "framework/ui/TavrinLocalizer.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/LocalizedFontSetting.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinLocalizationTable.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinLocalizer>("TavrinLocalizer");

// Japanese and Chinese are drawn at twice the size, so their labels are set at half.
const std::unordered_map<std::string, LocalizedFontSetting, TavrinLocalizationKeyHash, TavrinLocalizationKeyEqual>&
LocalizationSizeLookup() {
  // Language names are found without regard to ASCII case, as localization keys are.
  static const std::unordered_map<std::string, LocalizedFontSetting, TavrinLocalizationKeyHash, TavrinLocalizationKeyEqual>
      lookup{
          {"English", {1.0f, 0.0f}},   {"German", {1.0f, 0.0f}},     {"French", {1.0f, 0.0f}},
          {"Italian", {1.0f, 0.0f}},   {"Spanish", {1.0f, 0.0f}},    {"Portuguese", {1.0f, 0.0f}},
          {"Japanese", {0.5f, -16.0f}}, {"Chinese", {0.5f, -16.0f}}, {"Russian", {1.0f, 0.0f}},
      };
  return lookup;
}

}  // namespace

void TavrinLocalizer::DeclareFields(engine::FieldList<TavrinLocalizer>& fields) { fields.Add("Term", &TavrinLocalizer::Term); }

void TavrinLocalizer::Awake() {
  engine::Text* label = GetComponent<engine::Text>();
  if (label == nullptr) {
    TavrinLogger::LogError("TavrinLocalizer: {0} has no text label to localize!", GetGameObject().Path());
    return;
  }
  _label = label;
  // Size and height must be recorded before `UpdateLabel` runs, since it overwrites both on the
  // label.
  _size = label->FontSize();
  _margin = GetTransform().LocalPosition().y;
  UpdateLabel();
}

void TavrinLocalizer::OnEnable() {
  TavrinLocalizationManager::ActiveLocalizers().push_back(this);
  UpdateLabel();
}

void TavrinLocalizer::OnDisable() {
  std::erase(TavrinLocalizationManager::ActiveLocalizers(), engine::Ref<TavrinLocalizer>(this));
}

void TavrinLocalizer::UpdateLabel() {
  engine::Text* label = _label.Get();
  if (Term.empty() || label == nullptr) return;
  label->SetText(TavrinLocalizationManager::Get(Term));

  const auto& language = TavrinLocalizationManager::CurrentLanguage();
  // Until a language is set only the text is written; size and position stay as they are.
  if (!language) return;
  const auto found = LocalizationSizeLookup().find(*language);
  const LocalizedFontSetting setting = found != LocalizationSizeLookup().end() ? found->second : LocalizedFontSetting();
  // The fraction is cut off: an authored size of 25 at 0.5 gives 12.5 and so 12.
  const auto size = static_cast<int>(std::trunc(setting.FontSizeMultipler * static_cast<float>(_size)));
  label->SetFontSize(size);
  label->SetBestFitMaxSize(size);
  const engine::Vector3 position = GetTransform().LocalPosition();
  // Starts from the recorded height: 40 with a margin of -16 gives 24 at every call.
  GetTransform().SetLocalPosition({position.x, _margin + setting.MarginY, 0.0f});
}
