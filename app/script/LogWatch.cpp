/*
 * Marks watched texts as seen when a log line contains them; lines logged before a text is watched
 * do not count.
 */
#include "app/script/LogWatch.h"

namespace app {

LogWatch::LogWatch()
    : _observer(engine::log::AddObserver([this](std::string_view line) {
        for (auto& watched : _watched) {
          if (!watched.seen && line.find(watched.text) != std::string_view::npos) watched.seen = true;
        }
      })) {}

// The observer captured `this`, so it must not outlive the object.
LogWatch::~LogWatch() { engine::log::RemoveObserver(_observer); }

std::size_t LogWatch::Watch(std::string text) {
  _watched.push_back({std::move(text), false});
  return _watched.size() - 1;
}

}  // namespace app
