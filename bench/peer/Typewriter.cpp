/*
 * Steps a label's visible character count once per update, so three characters give 1, 2, 3, 0, 1
 * and so on.
 */
#include "bench/peer/Typewriter.h"

#include "engine/ui/Text.h"

namespace peer {

void Typewriter::Start() {
  _text = GetComponent<engine::Text>();
  if (_text) _text->SetMaxVisibleCharacters(0);
}

void Typewriter::Update() {
  engine::Text* text = _text.Get();
  if (text == nullptr) return;
  _visible = _visible >= text->CharacterCount() ? 0 : _visible + 1;
  text->SetMaxVisibleCharacters(_visible);
}

}  // namespace peer
