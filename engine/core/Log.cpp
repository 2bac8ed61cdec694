/*
 * Sends each written line to the observers first and then to the installed sink, or to stderr if
 * there is none. Both stores are function-local statics built on first use, so logging works even
 * while other globals are still being constructed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine::log {

namespace {

struct ObserverEntry {
  ObserverId id;
  Observer observer;
};

Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

std::vector<ObserverEntry>& Observers() {
  static std::vector<ObserverEntry> observers;
  return observers;
}

void WriteToStderr(Severity severity, std::string_view message) {
  if (severity == Severity::Error || severity == Severity::Warning) {
    std::fprintf(stderr, "%s: %.*s\n", severity == Severity::Error ? "error" : "warning",
                 static_cast<int>(message.size()), message.data());
  }
}

}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Write(Severity severity, std::string_view message) {
  Publish(message);
  if (CurrentSink()) {
    CurrentSink()(severity, message);
  } else {
    WriteToStderr(severity, message);
  }
}

ObserverId AddObserver(Observer observer) {
  static ObserverId nextId = 1;
  Observers().push_back({nextId, std::move(observer)});
  return nextId++;
}

void RemoveObserver(ObserverId id) {
  std::erase_if(Observers(), [id](const ObserverEntry& entry) { return entry.id == id; });
}

void Publish(std::string_view line) {
  // A copy, so an observer may remove itself while it is being told.
  const auto observers = Observers();
  // Because the loop runs over the copy, an observer that another one removes still gets this
  // line, and one added meanwhile does not.
  for (const auto& entry : observers) entry.observer(line);
}

}  // namespace engine::log
