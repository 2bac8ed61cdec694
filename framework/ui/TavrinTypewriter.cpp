/*
 * Types a text onto a label by showing a longer part of it at each step of a scheduler routine.
 * `Write` cuts the text into `_runs`, resets the position and starts the routine; each step raises
 * `_currentPoint` and has `_runs` compose the label's text anew. The routine ends in
 * `OnTypewriterCompleted`, while `Complete` and `OnDisable` stop it early.
 */
#include "framework/ui/TavrinTypewriter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinTypewriter>("TavrinTypewriter");

}  // namespace

void TavrinTypewriter::DeclareFields(engine::FieldList<TavrinTypewriter>& fields) {
  fields.Add("LettersPerSecond", &TavrinTypewriter::LettersPerSecond).Add("Text", &TavrinTypewriter::Text);
}

void TavrinTypewriter::Awake() {
  _label = GetComponent<engine::Text>();
  if (!_label) TavrinLogger::LogError("TavrinTypewriter: {0} has no text label to write on!", GetGameObject().Path());
  if (LettersPerSecond > 0) {
    // At the default rate of 30 this gives about 0.033 seconds; for zero or a negative rate the
    // delay keeps its initial 0.
    _delayBetweenLetters = 1.0f / static_cast<float>(LettersPerSecond);
  } else {
    TavrinLogger::LogError("TavrinTypewriter: {0}: LettersPerSecond is {1}, a letter is shown every frame!",
                           GetGameObject().Path(), LettersPerSecond);
  }
}

void TavrinTypewriter::OnEnable() {
  if (!_isStarted) Write(Text);
}

void TavrinTypewriter::OnDisable() {
  _isStarted = false;
  StopWriting();
  if (engine::Text* label = Label()) label->SetText({});
}

engine::Text* TavrinTypewriter::Label() const { return _label.Get(); }

bool TavrinTypewriter::SupportsRichText() const {
  const engine::Text* label = Label();
  return label != nullptr && label->SupportsRichText();
}

void TavrinTypewriter::Write(std::string text) {
  Text = std::move(text);
  // Set before the object is switched on, because `OnEnable` would otherwise see an idle
  // typewriter and call `Write` a second time.
  _isStarted = true;
  _isCompleted = false;
  GetGameObject().SetActive(true);
  if (SupportsRichText()) {
    ProcessRichText();
  } else {
    ProcessNormalText();
  }
  _currentPoint = 0;
  // An earlier text's routine would go on advancing this one and mark it completed early.
  StopWriting();
  // `StopWriting` clears the line break reference, so the new one can only be set after it.
  if (engine::Text* label = Label()) {
    // Lines break as they will for the whole text, so a word being typed never jumps to
    // the next line when its last letter arrives.
    label->SetLineBreakReference(_runs.Compose(_runs.TextLength()));
    label->SetText(_runs.Compose(0));
  }
  _typewritingRoutine = StartTypewriter();
}

void TavrinTypewriter::ProcessRichText() {
  _runs.ProcessRichText(Text);
  // The runs hold their own copies of the tags and contents, so the source can be emptied.
  Text.clear();
}

void TavrinTypewriter::ProcessNormalText() { _runs.ProcessNormalText(Text); }

void TavrinTypewriter::Complete() {
  if (_isCompleted) return;
  _isCompleted = true;
  StopWriting();
  _currentPoint = _runs.TextLength();
  // This moves the position one past the text length, which `Compose` treats as the whole text.
  ProcessNextLetter();
}

void TavrinTypewriter::ProcessNextLetter() {
  ++_currentPoint;
  if (engine::Text* label = Label()) label->SetText(_runs.Compose(_currentPoint));
}

void TavrinTypewriter::OnTypewriterCompleted() {
  // The routine is ending by itself, so its handle is dropped rather than stopped.
  _typewritingRoutine = {};
  _isCompleted = true;
  if (engine::Text* label = Label()) label->SetLineBreakReference({});
}

engine::RoutineHandle TavrinTypewriter::StartTypewriter() {
  // The routine runs on the scheduler object and may outlive this component.
  const engine::Ref<TavrinTypewriter> self(this);
  // The step count is in UTF-16 units: a character that takes two units uses two steps and appears
  // at the second.
  return TavrinScheduler::StartRepetitiveTaskWithCounter(
      _delayBetweenLetters,
      {"ProcessNextLetter",
       [self] {
         if (self) self->ProcessNextLetter();
       }},
      _runs.TextLength(),
      {"OnTypewriterCompleted", [self] {
         if (self) self->OnTypewriterCompleted();
       }});
}

void TavrinTypewriter::StopWriting() {
  if (_typewritingRoutine) GetEngine().Routines().Stop(std::exchange(_typewritingRoutine, {}));
  if (engine::Text* label = Label()) label->SetLineBreakReference({});
}
