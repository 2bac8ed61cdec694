#pragma once

#include <utility>

/// A gate that lets one waiter through each time it is opened. `Set` opens it (setting
/// an open gate leaves it open); `TryWait`, a wait with no timeout, succeeds only while it
/// is open and closes it again in the same step. Nothing ever blocks on it: code that must
/// wait tests it again later (once per frame). Main thread only.
class TavrinAutoResetGate {
 public:
  void Set() { _open = true; }
  /// True, closing the gate, when it was open; false otherwise.
  bool TryWait() { return std::exchange(_open, false); }

 private:
  bool _open = false;
};
