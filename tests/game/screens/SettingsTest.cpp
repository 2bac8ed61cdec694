// The settings screen over the main menu: the level widgets, the sound switch and its
// label, the language cycle, and what is saved and found again at the next start.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinUserSettings.h"
#include "game/screens/SettingsController.h"
#include "tests/game/screens/GameRun.h"

namespace {

// Opens the settings screen from the main menu, changes levels, sound and language by clicks, keys
// or direct calls, and checks the widgets, the stored values and the two files written. There is
// no SetUp: every test calls OpenSettings first, which starts the game, so a test can call Start
// again later and find the same data folder. The levels live in the static Tavrin and the language
// in the localization manager; the screen has to follow the levels also when something else
// changes them.
class SettingsTest : public GameRun {
 protected:
  void OpenSettings() {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    RunFrames(2);
    Click("Button_MainMenu_Settings");
    RunFrames(1);
  }
  std::string Shows(const std::string& label) { return Find(label).GetComponent<engine::Text>()->GetText(); }
  bool Interactable(const std::string& button) { return Find(button).GetComponent<engine::Button>()->IsInteractable(); }
  /// The fill of a level bar; -1 while its object is hidden.
  float Fill(const std::string& row) {
    // The search finds active objects only, and level 0 hides the bar; -1 cannot be mistaken for a
    // real fill, which lies between 0 and 1.
    engine::GameObject* fill = engine->FindObject("Settings/Panel/" + row + "/Bar/Fill");
    return fill != nullptr ? fill->GetComponent<engine::Image>()->FillAmount() : -1.0f;
  }
  static constexpr const char* SOUND_LABEL = "Settings/Panel/Row_SoundSwitch/Button_Settings_Sound/Label";
};

struct LevelCase {
  int level;
  float fill;  // -1: the bar is hidden
  bool down;
  bool up;
};

class LevelWidgets : public SettingsTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelWidgets, FollowEachLevel) {
  OpenSettings();
  const LevelCase& expected = GetParam();
  // The levels are set from outside the screen and read without a frame in between, so the widgets
  // must change within the call itself.
  Tavrin::SetMusicLevel(expected.level);
  Tavrin::SetSoundLevel(expected.level);
  for (const std::string level : {"Music", "Sound"}) {
    SCOPED_TRACE(level);
    EXPECT_FLOAT_EQ(Fill("Row_" + level), expected.fill);
    EXPECT_EQ(Interactable("Button_Settings_" + level + "_Down"), expected.down);
    EXPECT_EQ(Interactable("Button_Settings_" + level + "_Up"), expected.up);
  }
}

// The fill is the level divided by 8: 1 gives 0.125, 5 gives 0.625 and 8 gives 1. Both ends are
// included, where one step button goes off.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWidgets,
                         testing::Values(LevelCase{0, -1.0f, false, true}, LevelCase{1, 0.125f, true, true},
                                         LevelCase{5, 0.625f, true, true}, LevelCase{8, 1.0f, true, false}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST_F(SettingsTest, TheStepButtonsMoveTheLevelsAndTheUserSettingsRecordKeepsThem) {
  OpenSettings();
  ASSERT_EQ(Tavrin::MusicLevel(), 8);
  // Music goes from 8 to 6 in two steps and sound from 8 to 7 in one. Of the two sound clicks up
  // further down, the first reaches 8 and the second changes nothing.
  Click("Button_Settings_Music_Down");
  Click("Button_Settings_Music_Down");
  Click("Button_Settings_Sound_Down");
  EXPECT_EQ(Tavrin::MusicLevel(), 6);
  EXPECT_EQ(Tavrin::SoundLevel(), 7);
  EXPECT_EQ(TavrinUserSettings::Instance()->MusicLevel, 6) << "the level chosen is what the next start applies";
  EXPECT_EQ(TavrinUserSettings::Instance()->SoundLevel, 7);
  Click("Button_Settings_Sound_Up");
  Click("Button_Settings_Sound_Up");
  EXPECT_EQ(Tavrin::SoundLevel(), 8) << "up at 8 is not interactable";
}

TEST_F(SettingsTest, TheKeyboardStepsALevelAndKeepsTheFocusWhenTheLimitIsReached) {
  OpenSettings();
  auto focused = [this] {
    engine::GameObject* selected = engine->GetEventSystem().CurrentSelected();
    return selected != nullptr ? selected->Name() : std::string();
  };
  RunFrames(1);
  EXPECT_EQ(focused(), "Button_Settings_Music_Down");
  // The up button is off at 8. The step to 7 turns it on, which lets Right reach it; the step back
  // to 8 turns it off again while it holds the focus.
  Key(engine::Key::Return);
  RunSeconds(0.3);
  EXPECT_EQ(Tavrin::MusicLevel(), 7);
  Key(engine::Key::Right);
  EXPECT_EQ(focused(), "Button_Settings_Music_Up");
  Key(engine::Key::Return);
  RunSeconds(0.3);
  EXPECT_EQ(Tavrin::MusicLevel(), 8);
  EXPECT_EQ(focused(), "Button_Settings_Music_Down") << "the up button at its limit hands the focus across the bar";
  Key(engine::Key::Escape);
  EXPECT_FALSE(TavrinUIController::TryGetController<SettingsController>()->GetGameObject().IsActiveSelf());
  EXPECT_EQ(focused(), "Button_MainMenu_Settings");
}

TEST_F(SettingsTest, TheSoundSwitchTurnsTheSoundOffAndOnAgainAtLevelOne) {
  OpenSettings();
  // 5 differs from both 8 and 1, so the level after unmuting tells a fixed 1 from a restored
  // value.
  Tavrin::SetSoundLevel(5);
  EXPECT_EQ(Shows(SOUND_LABEL), "On");
  Click("Button_Settings_Sound");
  EXPECT_EQ(Tavrin::SoundLevel(), 0);
  EXPECT_EQ(TavrinUserSettings::Instance()->SoundLevel, 0);
  EXPECT_EQ(Shows(SOUND_LABEL), "Off");
  Click("Button_Settings_Sound");
  EXPECT_EQ(Tavrin::SoundLevel(), 1) << "not the level before muting";
  EXPECT_EQ(Shows(SOUND_LABEL), "On");
}

TEST_F(SettingsTest, TheSoundLabelFollowsTheLevelButtonsAndChangesMadeWhileTheScreenWasHidden) {
  OpenSettings();
  Tavrin::SetSoundLevel(1);
  Click("Button_Settings_Sound_Down");
  EXPECT_EQ(Shows(SOUND_LABEL), "Off") << "the down button took the sound to 0";
  Click("Button_Settings_Exit");
  // Changed while the screen is hidden and its label last read Off: the label must be brought up
  // to date by the time the screen is open again.
  Tavrin::SetSoundLevel(3);
  Click("Button_MainMenu_Settings");
  EXPECT_EQ(Shows(SOUND_LABEL), "On");
}

TEST_F(SettingsTest, TheLanguageButtonCyclesAndShowsEachLanguageInItself) {
  OpenSettings();
  const std::string button = "Settings/Panel/Row_Language/Button_Settings_Language/Label";
  // Nine clicks go once round the nine languages. The start is English, so Deutsch comes first and
  // English last.
  const std::vector<std::string> names{"Deutsch", "Français", "Italiano", "Español", "Português",
                                       "日本語",  "简体中文", "Русский",  "English"};
  for (const std::string& name : names) {
    Click("Button_Settings_Language");
    EXPECT_EQ(Shows(button), name);
  }
  EXPECT_EQ(*TavrinLocalizationManager::CurrentLanguage(), "English");
}

struct NextLanguageCase {
  std::string current;
  Localizations next;
};

class NextLanguage : public SettingsTest, public testing::WithParamInterface<NextLanguageCase> {};

TEST_P(NextLanguage, FollowsTheCycleAndStartsFromTheDefaultForAnUnknownLanguage) {
  OpenSettings();
  TavrinLocalizationManager::SetCurrentLanguage(GetParam().current);
  EXPECT_EQ(SettingsController::GetNextLanguage(), GetParam().next);
}

// Names match without regard to case: german leads to French. Russian wraps round to English. de
// and FINAL are not taken as languages, count as the default English and so lead to German, the
// same as the first row.
INSTANTIATE_TEST_SUITE_P(Languages, NextLanguage,
                         testing::Values(NextLanguageCase{"English", Localizations::German},
                                         NextLanguageCase{"german", Localizations::French},
                                         NextLanguageCase{"Chinese", Localizations::Russian},
                                         NextLanguageCase{"Russian", Localizations::English},
                                         NextLanguageCase{"de", Localizations::German},
                                         NextLanguageCase{"FINAL", Localizations::German}),
                         [](const testing::TestParamInfo<NextLanguageCase>& info) {
                           return "From_" + info.param.current;
                         });

TEST_F(SettingsTest, ClosingSavesTheChoicesAndTheNextStartAppliesThem) {
  OpenSettings();
  Click("Button_Settings_Music_Down");
  Click("Button_Settings_Music_Down");
  Click("Button_Settings_Music_Down");
  Click("Button_Settings_Language");
  Click("Button_Settings_Exit");
  EXPECT_EQ(ReadBytes(data / "settings.json"), R"({"MusicLevel":5,"SoundLevel":8,"CurrentLanguage":"German"})");

  // Start ends the first engine and begins anew on the same data folder, so what was saved has to
  // be applied: music 8 less three steps is 5, and one language step from English is German.
  Start();
  ASSERT_TRUE(RunToMainMenu());
  RunFrames(2);
  EXPECT_EQ(*TavrinLocalizationManager::CurrentLanguage(), "German");
  EXPECT_EQ(Tavrin::MusicLevel(), 5);
  EXPECT_EQ(Tavrin::SoundLevel(), 8);
  EXPECT_EQ(Shows("MainMenu/Buttons/Button_MainMenu_Begin/Label"), "Beginnen");
}

TEST_F(SettingsTest, GoingToTheBackgroundWhileShownSavesBothFiles) {
  OpenSettings();
  Click("Button_Settings_Music_Down");
  // Removed so that the file found below was written after the click, by the going to the
  // background; the settings screen is not closed in between.
  std::filesystem::remove(data / "Settings.json");
  engine->GetPlatform().Inject(engine::ApplicationPaused{true});
  RunFrames(1);
  EXPECT_EQ(ReadBytes(data / "settings.json"), R"({"MusicLevel":7,"SoundLevel":8,"CurrentLanguage":"English"})");
  EXPECT_NE(ReadBytes(data / "Settings.json").find(R"("MusicLevel":7)"), std::string::npos)
      << "start-up reads this one";
}

}  // namespace
