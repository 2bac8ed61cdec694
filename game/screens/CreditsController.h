#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/ui/TavrinUIController.h"
#include "framework/ui/TavrinUISound.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}  // namespace engine

/// The credits, the window `Credits` that the end of the story opens: four pages one
/// after the other with short black-outs between them, the credits music joining the
/// music already playing, and at the end the main menu with its music.
///
/// Each time it becomes active it hides the speech screen, switches game input off,
/// shows the cursor, and starts from page 1 under full black, whatever an earlier roll
/// left. It plays `Clip` on background layer 1, fading in over 2 s, and while it is active
/// sets the playback position of the music on layer 0 to layer 1's every frame, so the two
/// play in step to the sample. All its times are scaled seconds from the moment it became
/// active, each step on the first frame at or after its time:
///   - 0.2 s after it became active the black clears over `FADE_TIME`;
///   - every `TRANSITION_TIME` from then on the black comes back, the next page is shown
///     once it is full (never while it is still fading in) and it clears again; pages 2, 3
///     and 4 show at 5.0, 9.55 and 14.1 s;
///   - after page 4 the black comes back for good, and at 0.2 + 4 x 4.55 + 1.52 s (about
///     19.9 s) the main menu opens. Layer 0 then fades out over 1.5 s, and `MainMenuClip`
///     starts on it and fades in over 1.5 s.
/// Hiding the screen stops the pages; fades already started finish on their own. The
/// music's tail after the main menu opened is a fade of layer 0's source, so whoever
/// kills that source's tweens also drops the menu music that would follow it.
class CreditsController final : public TavrinUIController {
 public:
  static constexpr float FADE_TIME = 0.25f;
  static constexpr float TRANSITION_TIME = 4.55f;
  static constexpr float FIRST_WAIT_SECONDS = 0.2f;
  /// The black after the last page before the main menu opens: a third of a transition.
  static constexpr float LAST_WAIT_SECONDS = TRANSITION_TIME / 3.0f;
  static constexpr float MUSIC_FADE_IN_SECONDS = 2.0f;
  /// Each half of the change to the menu music.
  static constexpr float MENU_MUSIC_FADE_SECONDS = 1.5f;

  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<CreditsController>& fields);

  /// The credits music (asset name); it must keep the length and sample rate of the music
  /// it joins.
  std::string Clip;
  engine::Ref<engine::GameObject> Credits_1;
  engine::Ref<engine::GameObject> Credits_2;
  engine::Ref<engine::GameObject> Credits_3;
  engine::Ref<engine::GameObject> Credits_4;
  /// The full-screen black whose alpha is faded; opaque at alpha 1.
  engine::Ref<engine::Image> Darkness;
  /// The menu music started at the end (asset name).
  std::string MainMenuClip;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  static constexpr std::size_t PAGE_COUNT = 4;

  std::array<engine::GameObject*, PAGE_COUNT> Pages() const;
  void ShowFirstPage();
  void StartMusic();
  engine::Routine RollPages();
  void FadeDarkness(float alpha, std::function<void()> then = {});
  /// Black, then `page` instead of the one before it once the black is full, then clear.
  void ChangePage(std::size_t page);
  void OpenMainMenu();

  TavrinUISound::Clip _clip;
  TavrinUISound::Clip _mainMenuClip;
  engine::Ref<engine::AudioSource> _masterSource;
  engine::Ref<engine::AudioSource> _slaveSource;
};
