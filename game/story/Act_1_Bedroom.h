#pragma once

#include "game/story/BaseAct.h"
#include "game/story/StorySpeech.h"

/// The bedroom, where the story proper begins: Jonas gets up. Once it has faded in, the
/// game input looks up its player, the game starts (input processed, depth sorted) and
/// Jonas says his three lines; after them the player walks.
class Act_1_Bedroom final : public BaseAct {
 public:
  static constexpr const char* HUSBAND_LINES = "Speech_Act_1_Husband_";

  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_1_Bedroom>& fields);

  void StartAct() override;

 private:
  void WakeUp();

  StorySpeech _speech{*this};
};
