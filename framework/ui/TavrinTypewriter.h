#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/TavrinTypewriterRuns.h"

namespace engine {
class Text;
}

/// Reveals a text on the text label of its own object letter by letter, at
/// `LettersPerSecond` of scaled time. On a label that reads rich text the text is cut
/// into runs (`TavrinTypewriterRuns`) and a run being written is always shown inside its
/// opening and closing tags, so no half-written tag ever shows. While it writes, the
/// label breaks its lines where the whole text breaks them
/// (`engine::Text::SetLineBreakReference`), so a word being typed never jumps to the next
/// line when its last letter arrives.
///
/// Idle (label empty) -> writing (`Write`) -> completed (`IsCompleted`, whole text
/// shown); `Complete` jumps to the end, switching the object off returns to idle, and
/// switching it on while idle writes `Text` anew.
///
/// Subclasses may replace the timing (`StartTypewriter`) and the letter and completion
/// steps; an override of `Awake` calls this one first.
class TavrinTypewriter : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TavrinTypewriter>& fields);

  /// The reveal rate; taken when the component is created.
  int LettersPerSecond = 30;
  /// The text to write. On a rich-text label writing consumes it (it is empty after
  /// `Write`); on a plain label it keeps the whole text.
  std::string Text;

  /// True once the whole text is shown.
  bool IsCompleted() const { return _isCompleted; }

  /// Starts writing `text` from its first letter, switching the object on. The label
  /// shows none of it until the first letter; a text still being written is dropped.
  void Write(std::string text);
  /// Shows the whole text at once and marks it completed; nothing when it already is.
  void Complete();

  /// Cut `Text` into runs; `Write` calls the one that fits the label.
  void ProcessRichText();
  void ProcessNormalText();

 protected:
  /// Takes the label of its own object and the delay between letters.
  void Awake() override;
  /// Writes `Text` when the object becomes active and nothing was written yet.
  void OnEnable() override;
  /// Stops writing and empties the label.
  void OnDisable() override;

  /// Shows one letter more.
  virtual void ProcessNextLetter();
  /// Called when every letter is shown: marks the text completed.
  virtual void OnTypewriterCompleted();
  /// Starts the routine that shows the letters one by one and then completes; returns
  /// its handle (empty when nothing runs). This one uses the scheduler: a letter at once
  /// and then one every delay, the completion one delay after the last (no routine for
  /// a text without letters).
  virtual engine::RoutineHandle StartTypewriter();

  /// The label; null when the object has none.
  engine::Text* Label() const;
  bool SupportsRichText() const;
  const TavrinTypewriterRuns& Runs() const { return _runs; }
  /// The number of letters of the text being written.
  int TextLength() const { return _runs.TextLength(); }
  float DelayBetweenLetters() const { return _delayBetweenLetters; }

 private:
  void StopWriting();

  engine::Ref<engine::Text> _label;
  bool _isStarted = false;
  bool _isCompleted = false;
  int _currentPoint = 0;
  float _delayBetweenLetters = 0.0f;
  engine::RoutineHandle _typewritingRoutine;
  TavrinTypewriterRuns _runs;
};
