#pragma once

#include <string>

#include "framework/data/TavrinProgress.h"

/// An objective of a rank of the multiplier.
class TavrinMultiplerObjective : public TavrinProgress {
 public:
  std::string IconName;

  /// 1 once completed, else the progress divided by the goal.
  float CompletionPercentage() const {
    return IsCompleted() ? 1.0f : static_cast<float>(CurrentProgress()) / static_cast<float>(MaximumProgress());
  }
};
