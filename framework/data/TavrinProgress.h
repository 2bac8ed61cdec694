#pragma once

#include <string>

#include "engine/core/Event.h"
#include "framework/core/TavrinJsonObject.h"

class TavrinProgress;

/// The handler of a progress event: it gets the progress object that raised it.
using ProgressEventDelegate = engine::Event<TavrinProgress&>::Handler;

/// A counter that reaches a goal and reports it: one objective. Subclasses set the goal
/// and say how the progress is gained (`StartEventHandling` is called while the goal is
/// open, `StopEventHandling` once it is reached).
class TavrinProgress {
 public:
  virtual ~TavrinProgress() = default;
  TavrinProgress(const TavrinProgress&) = delete;
  TavrinProgress& operator=(const TavrinProgress&) = delete;

  int CurrentProgress() const { return _currentProgress; }
  /// The goal; 0 unless a subclass sets it.
  int MaximumProgress() const { return _maximumProgress; }
  bool IsCompleted() const { return _isCompleted; }

  /// After every change by `ProcessProgress`.
  engine::Event<TavrinProgress&> OnProgressUpdated;
  /// Whenever `ProcessProgress` leaves the progress at or past the goal: again on every
  /// later call while it stays reached.
  engine::Event<TavrinProgress&> OnProgressCompleted;

  /// Adds to the progress (held to the int range), raises `OnProgressUpdated`, then, when
  /// the progress (as the handlers left it) reaches the goal, completes: `IsCompleted`,
  /// `StopEventHandling`, `OnProgressCompleted`.
  void ProcessProgress(int progress);

  /// Sets the progress. Below the goal the objective is open and starts handling its
  /// events; otherwise it is completed at once, without events.
  virtual void Initialize(int progress);
  virtual void StartEventHandling() = 0;
  virtual void StopEventHandling() = 0;
  /// The objective's description.
  virtual std::string Stringify() const = 0;
  /// {"CurrentProgress": progress}.
  virtual TavrinJsonObject ToJson() const;
  /// Adds the number "CurrentProgress" (truncated; 0 when it is missing, which the JSON
  /// model logs) through `ProcessProgress`, so it can raise both events.
  virtual void FromJson(const TavrinJsonObject& json);

 protected:
  TavrinProgress() = default;
  void SetMaximumProgress(int maximumProgress) { _maximumProgress = maximumProgress; }

 private:
  int _currentProgress = 0;
  int _maximumProgress = 0;
  bool _isCompleted = false;
};
