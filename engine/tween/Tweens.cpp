#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TweenHandle Tweens::To(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                       float durationSeconds, TweenSettings settings) {
  Entry entry;
  entry.handle = {_nextId++};
  entry.target = &target;
  entry.from = get();
  entry.set = std::move(set);
  entry.to = to;
  entry.duration = std::max(static_cast<double>(durationSeconds), 0.0);
  entry.settings = std::move(settings);
  _tweens.push_back(std::move(entry));
  return _tweens.back().handle;
}

bool Tweens::Kill(TweenHandle handle) {
  for (Entry& entry : _tweens) {
    if (entry.handle == handle && !entry.done) {
      entry.done = true;
      return true;
    }
  }
  return false;
}

int Tweens::KillTweensOf(const Object& target) {
  int killed = 0;
  for (Entry& entry : _tweens) {
    if (!entry.done && entry.target.Id() == target.Id() && entry.target.Get() == &target) {
      entry.done = true;
      ++killed;
    }
  }
  return killed;
}

bool Tweens::IsRunning(TweenHandle handle) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const Entry& entry) { return entry.handle == handle && !entry.done; });
}

std::size_t Tweens::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const Entry& entry) { return !entry.done; }));
}

void Tweens::Update(const Time& time) {
  // Tweens started during this pass (by a completion, say) take their first step next
  // frame; the vector may grow meanwhile, so entries are reached by index.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_tweens[i].done) continue;
    if (_tweens[i].target.IsEmpty()) {
      _tweens[i].done = true;
      continue;
    }
    Entry& entry = _tweens[i];
    entry.elapsed += entry.settings.unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    // The tolerance keeps sums of frame times like 10 x 0.01 from falling short of 0.1.
    const bool finished = entry.elapsed + 1e-6 >= entry.duration;
    const float progress = finished ? 1.0f : static_cast<float>(entry.elapsed / entry.duration);
    const float value = finished ? entry.to : entry.from + (entry.to - entry.from) * Evaluate(entry.settings.ease, progress);
    // Copied before the call: a setter may start tweens and move the vector.
    const auto set = entry.set;
    set(value);
    if (!finished) continue;
    _tweens[i].done = true;
    auto onComplete = std::move(_tweens[i].settings.onComplete);
    if (onComplete && !_tweens[i].target.IsEmpty()) onComplete();
  }
  std::erase_if(_tweens, [](const Entry& entry) { return entry.done; });
}

}  // namespace engine
