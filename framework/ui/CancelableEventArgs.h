#pragma once

/// The argument of a cancelable event. Every subscriber of one raise gets the same
/// record; a subscriber sets `ShouldCancel` to stop the operation that raised the event,
/// which looks at it once all subscribers have run.
struct CancelableEventArgs {
  bool ShouldCancel = false;
};
