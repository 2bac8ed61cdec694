// The condition about what the labels show, and the command that changes the language
// as the settings screen does.
#include <string>
#include <vector>

#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/StyledText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "framework/ui/TavrinLocalizationManager.h"

namespace app {

namespace {

// The characters a label shows: its text less the rich-text marks it reads, cut at the
// characters it reveals.
std::string Shown(engine::Text& label) {
  const engine::StyledText styled =
      label.SupportsRichText() ? engine::ParseRichText(label.GetText()) : engine::PlainText(label.GetText());
  std::u32string_view characters = styled.characters;
  const int visible = label.MaxVisibleCharacters();
  if (visible >= 0 && static_cast<std::size_t>(visible) < characters.size()) characters = characters.substr(0, visible);
  return engine::utf8::Encode(characters);
}

bool SomeLabelShows(engine::Engine& engine, const std::string& text) {
  std::vector<engine::Text*> labels;
  engine::SceneManager& scenes = engine.Scenes();
  for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
    const engine::Scene& scene = scenes.SceneAt(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) scene.Root(r).GetComponentsInChildren(labels);
  }
  for (engine::Text* label : labels) {
    if (label->IsActiveAndEnabled() && Shown(*label) == text) return true;
  }
  return false;
}

class LanguageCommand final : public ScriptCommand {
 public:
  explicit LanguageCommand(std::string language) : _language(std::move(language)) {}
  StepResult Step(ScriptContext&) override {
    TavrinLocalizationManager::SetCurrentLanguage(_language);
    return StepResult::Done();
  }

 private:
  std::string _language;
};

}  // namespace

void RegisterTextCommands(ScriptRegistry& registry) {
  // text "TEXT": some active label shows exactly TEXT (marks not counted).
  registry.AddCondition("text", 1, [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string&) -> Condition {
    const std::string text = arguments[0];
    return [text](ScriptContext& context) { return SomeLabelShows(context.engine, text); };
  });
  // language NAME: the interface's language becomes NAME.
  registry.AddCommand("language", [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) -> std::unique_ptr<ScriptCommand> {
    if (arguments.size() != 1) {
      error = "expected: language NAME";
      return nullptr;
    }
    return std::make_unique<LanguageCommand>(arguments[0]);
  });
}

}  // namespace app
