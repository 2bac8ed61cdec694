#pragma once

#include "game/story/BaseAct.h"

/// A room of the house with no script of its own: the common start, and the door knock
/// each time it is entered once every beast of the house is talked to.
class Act_2_Generic final : public BaseAct {
 public:
  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_2_Generic>& fields);

  /// The knock at the front door (the game root's), when all 16 beasts are talked to;
  /// every room of the house sounds it on entry.
  static void KnockWhenEveryBeastIsHeard();

  void StartAct() override;
};
