#include "framework/ui/TavrinRecycleableBehaviour.h"

#include "framework/ui/TavrinRecycler.h"

void TavrinRecycleableBehaviour::OnDisable() {
  if (IsActive && RecycleWhenDisabled) TavrinRecycler::RecycleObject(*this);
}
