/*
 * Turns additions to a counter into update and completion events and switches a subclass's event
 * handling with them, on while the goal is open and off once it is reached.
 */
#include "framework/data/TavrinProgress.h"

#include <cstdint>
#include <limits>

#include "framework/data/TavrinNumbers.h"

void TavrinProgress::ProcessProgress(int progress) {
  const std::int64_t sum = static_cast<std::int64_t>(_currentProgress) + progress;
  _currentProgress = TruncatedToInt32(static_cast<double>(sum));
  OnProgressUpdated.Raise(*this);
  if (_currentProgress >= _maximumProgress) {
    _isCompleted = true;
    // Stopped before the event is raised, so a completion handler that initializes the objective
    // again keeps its restarted handling.
    StopEventHandling();
    OnProgressCompleted.Raise(*this);
  }
}

void TavrinProgress::Initialize(int progress) {
  _currentProgress = progress;
  if (progress < _maximumProgress) {
    // Objectives are shared and initialized again: one completed before is open again.
    _isCompleted = false;
    StartEventHandling();
  } else {
    _isCompleted = true;
  }
}

TavrinJsonObject TavrinProgress::ToJson() const {
  TavrinJsonObject json;
  json.Add("CurrentProgress", _currentProgress);
  return json;
}

void TavrinProgress::FromJson(const TavrinJsonObject& json) {
  ProcessProgress(TruncatedToInt32(json.GetNumber("CurrentProgress")));
}
