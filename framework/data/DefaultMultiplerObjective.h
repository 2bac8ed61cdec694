#pragma once

#include <string>

#include "framework/data/TavrinMultiplerObjective.h"

/// The placeholder objective of rank 1: it gains progress from nothing and has no goal of
/// its own, so it is completed as soon as it is initialized.
class DefaultMultiplerObjective final : public TavrinMultiplerObjective {
 public:
  void StartEventHandling() override {}
  void StopEventHandling() override {}
  /// "Do XXX {0} times!" with the goal.
  std::string Stringify() const override;
};
