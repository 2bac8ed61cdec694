// The pause screen over the game: it freezes the clock and holds input off, every road
// out gives both back (input as last written under the pause), closing and the
// application going to the background save the settings, and the exit leaves the
// story for the main menu with nothing of the story left running.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "framework/core/Tavrin.h"
#include "game/screens/PauseController.h"
#include "game/story/SpeechController.h"
#include "tests/game/screens/GameRun.h"

namespace {

// Starts the story from the main menu, opens the pause over it and checks what each way out
// restores, saves or stops. SetUp leaves the prologue running with a cleared log; OpenPause then
// presses Escape and waits until Paused() holds. The state under test is shared: the engine's time
// scale, InputManager's enabled and paused flags, the scene manager's child window, the speech
// screen and the music layers. The tests set what they need of it before or under the pause and
// compare it after closing.
class PauseControllerTest : public GameRun {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    // The story speaks on the speech screen, which the boot preloads.
    ASSERT_TRUE(TavrinUIController::IsControllerLoaded<SpeechController>());
    RunFrames(2);
    Click("Button_MainMenu_Begin");
    ASSERT_TRUE(RunUntil([] { return ActManager::CurrentActObject() != nullptr; }));
    log.Clear();
  }

  // Three signs must agree: the screen is active, the clock stands and input is paused. A false
  // result therefore says only that one of them is gone, which is why the clock and input are also
  // checked by themselves after closing.
  bool Paused() const {
    const PauseController* pause = TavrinUIController::TryGetController<PauseController>();
    return pause != nullptr && pause->GetGameObject().IsActiveSelf() && engine->GetTime().TimeScale() == 0.0 &&
           InputManager::IsPaused();
  }
  void OpenPause() {
    Key(engine::Key::Escape);
    ASSERT_TRUE(RunUntil([this] { return Paused(); }, 2.0));
  }
  void Pad(engine::PadButton button) {
    engine->GetPlatform().Inject(engine::PadButtonChanged{0, button, true});
    RunFrames(1);
    engine->GetPlatform().Inject(engine::PadButtonChanged{0, button, false});
    RunFrames(2);
  }
  static engine::AudioSource& Layer(int layer) { return *TavrinUISound::GetBackgroundMusic(layer); }
  static SpeechController& Speech() { return *TavrinUIController::TryGetController<SpeechController>(); }
};

TEST_F(PauseControllerTest, EveryRoadOutGivesBackTheClockTheInputAndTheCursor) {
  // input is the value set before the pause and expected again after it; close is the player's
  // action that leads out.
  struct Road {
    const char* name;
    bool input;
    std::function<void()> close;
  };
  const auto escape = [this] { Key(engine::Key::Escape); };
  const auto start = [this] { Pad(engine::PadButton::Start); };
  const auto resume = [this] { Click("Button_Pause_Continue"); };
  // The pad's B comes last: its bridge leaves Escape held once the pause has closed.
  const std::vector<Road> roads = {
      {"Escape", true, escape},
      {"Escape", false, escape},
      {"the pad's Start", true, start},
      {"the pad's Start", false, start},
      {"Continue", true, resume},
      {"Continue", false, resume},
      {"the pad's B", true, [this] { Pad(engine::PadButton::B); }},
  };
  // The prologue's steps would switch input themselves meanwhile.
  Speech().CancelAll();
  // The roads run one after another in the same game, so each starts from the state that the one
  // before it left.
  for (const Road& road : roads) {
    SCOPED_TRACE(std::string(road.name) + (road.input ? ", input on" : ", input off"));
    InputManager::SetIsGameInputEnabled(road.input);
    OpenPause();
    EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::Pause);
    EXPECT_FALSE(InputManager::IsGameInputEnabled());
    EXPECT_TRUE(engine->GetInput().IsCursorVisible());

    road.close();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::None);
    EXPECT_EQ(engine->GetTime().TimeScale(), 1.0);
    // With input off before the pause it must stay off afterwards: a close that simply switched
    // input on would pass only the rows marked true.
    EXPECT_EQ(InputManager::IsGameInputEnabled(), road.input);
    EXPECT_FALSE(engine->GetInput().IsCursorVisible());
  }
}

TEST_F(PauseControllerTest, ClosingGivesInputTheValueLastWrittenUnderThePause) {
  InputManager::SetIsGameInputEnabled(true);
  OpenPause();
  // An act load finishing under the pause shows its act, and its conversation starts.
  InputManager::SetIsGameInputEnabled(true);
  // Starting the conversation is the last write under the pause and turns input off. The values
  // run on, on, off, and closing must apply the last one, not the one from before the pause.
  Speech().StartConversation(false, SpeechController::WHITE, {"Game_Title"});
  RunFrames(2);
  EXPECT_FALSE(InputManager::IsGameInputEnabled()) << "held off while the pause is open";
  Key(engine::Key::Escape);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(InputManager::IsGameInputEnabled()) << "the conversation goes on without control";
}

TEST_F(PauseControllerTest, TheTimeScaleIsOneAfterClosingWhateverItWasBefore) {
  // Half speed before the pause must come back as 1: closing sets a fixed value and does not
  // restore the old one.
  engine->GetTime().SetTimeScale(0.5);
  OpenPause();
  Key(engine::Key::Escape);
  EXPECT_EQ(engine->GetTime().TimeScale(), 1.0);
}

TEST_F(PauseControllerTest, ClosingSavesBothSettingsFiles) {
  OpenPause();
  Click("Button_Settings_Sound");
  ASSERT_EQ(Tavrin::SoundLevel(), 0);
  // Whatever was saved earlier goes, so that only the closing can bring both files back; remove
  // does not throw for a file that is absent.
  std::filesystem::remove(data / "settings.json");
  std::filesystem::remove(data / "Settings.json");
  Key(engine::Key::Escape);
  ASSERT_FALSE(Paused());
  EXPECT_EQ(ReadBytes(data / "settings.json"), R"({"MusicLevel":8,"SoundLevel":0,"CurrentLanguage":"English"})");
  EXPECT_NE(ReadBytes(data / "Settings.json").find(R"("SoundLevel":0)"), std::string::npos)
      << "start-up reads this one";
}

TEST_F(PauseControllerTest, GoingToTheBackgroundOpensThePauseOnceAndSavesEachTime) {
  // The first round opens the pause, the second meets it open: it must save again but show nothing
  // new.
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    std::filesystem::remove(data / "settings.json");
    std::filesystem::remove(data / "Settings.json");
    engine->GetPlatform().Inject(engine::ApplicationPaused{true});
    RunFrames(1);
    // Checked before the application comes back, so the saving belongs to the going away.
    EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
    EXPECT_TRUE(std::filesystem::exists(data / "Settings.json"));
    engine->GetPlatform().Inject(engine::ApplicationPaused{false});
    ASSERT_TRUE(RunUntil([this] { return Paused(); }, 2.0));
  }
  EXPECT_EQ(log.CountContaining("TavrinUIController: Show: Pause!"), 1u) << "an open pause is not opened again";
}

TEST_F(PauseControllerTest, TheExitLeavesTheStoryForTheMainMenuAndNothingOfTheStoryRunsOn) {
  // Into the prologue's first darkness fade and the first half of its music cross-fade.
  RunSeconds(0.7);
  ASSERT_TRUE(Speech().GetGameObject().IsActiveSelf());
  // Makes sure that the fade is under way; at full volume the later volume checks would prove
  // nothing.
  ASSERT_LT(Layer(0).Volume(), 0.9f);
  OpenPause();
  Click("Button_Pause_MainMenu");

  EXPECT_EQ(TavrinSceneManager::ActiveWindow(), TavrinWindows::MainMenu);
  EXPECT_TRUE(TavrinUIController::TryGetController<MainMenuController>()->GetGameObject().IsActiveSelf());
  EXPECT_EQ(ActManager::CurrentActObject(), nullptr);
  EXPECT_EQ(engine->FindObject("Act_0_Prologue"), nullptr) << "the act is hidden";
  EXPECT_FALSE(Speech().GetGameObject().IsActiveSelf());
  EXPECT_EQ(engine->GetTime().TimeScale(), 1.0);
  EXPECT_TRUE(engine->GetInput().IsCursorVisible());
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  EXPECT_EQ(Layer(0).ClipName(), "Music_MainMenu");
  EXPECT_FLOAT_EQ(Layer(0).Volume(), Tavrin::GetMaximumSoundVolume()) << "not where the killed fade left it";

  // 240 frames more, so that a fade step or a cross-fade which outlived the exit would show
  // itself.
  RunSeconds(4.0);
  EXPECT_EQ(Layer(0).ClipName(), "Music_MainMenu") << "the act's cross-fade does not go on";
  EXPECT_FLOAT_EQ(Layer(0).Volume(), Tavrin::GetMaximumSoundVolume());
  EXPECT_TRUE(Layer(0).IsPlaying());
  EXPECT_FALSE(Speech().GetGameObject().IsActiveSelf()) << "the fade's next step does not run";
  EXPECT_FALSE(Speech().IsTalking());
  EXPECT_EQ(engine->FindObject("Act_0_Prologue"), nullptr);
  EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(PauseControllerTest, TheSoundLabelFollowsTheSwitch) {
  OpenPause();
  const std::string label = "Pause/Panel/Row_SoundSwitch/Button_Settings_Sound/Label";
  EXPECT_EQ(Find(label).GetComponent<engine::Text>()->GetText(), "On");
  Click("Button_Settings_Sound");
  EXPECT_EQ(Find(label).GetComponent<engine::Text>()->GetText(), "Off");
  Click("Button_Settings_Sound");
  // The switch goes from 8 to 0 and back to 1, not to 8.
  EXPECT_EQ(Tavrin::SoundLevel(), 1);
  EXPECT_EQ(Find(label).GetComponent<engine::Text>()->GetText(), "On");
}

}  // namespace
