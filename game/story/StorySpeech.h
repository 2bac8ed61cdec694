#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Behaviour;
}

class SpeechController;

/// The speech screen as a story script drives it: darkness fades and conversations named
/// by their key prefix, each with the step that follows it. A following step runs only
/// while the behaviour that owns the script (an act or a zone) is alive and its object
/// active, so a script whose act was hidden goes no further.
///
/// Without a speech screen (content that lacks it) the line "<owner>: no speech screen
/// for '<what>'!" is logged and the following step runs at once: the story goes on
/// without its words and fades rather than stopping where it is. Main thread only.
class StorySpeech {
 public:
  using Step = std::function<void()>;

  /// `owner` holds this object and so outlives it.
  explicit StorySpeech(engine::Behaviour& owner) : _owner(owner) {}

  /// Takes the registered speech screen; the scripts call it when they start.
  void Find();

  /// Darkness to `alpha` (0 clear, 1 black) over `seconds` of scaled time; 0 at once.
  void Fade(float alpha, float seconds, Step then = {});
  /// Every line of `prefix` ("Speech_Act_1_Husband_1", "_2", ...), in the speech box or
  /// full-screen, in `color`.
  void Talk(bool isFullscreen, engine::Color color, std::string_view prefix, Step then = {});

 private:
  Step WhileOwnerActive(Step step) const;
  /// The screen, or null after the error line naming `what`.
  SpeechController* Screen(std::string_view what) const;

  engine::Behaviour& _owner;
  engine::Ref<SpeechController> _controller;
};
