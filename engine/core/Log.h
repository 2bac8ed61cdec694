#pragma once

#include <functional>
#include <string_view>

namespace engine::log {

enum class Severity { Error, Warning, Info, Debug };

/// Where the engine's own lines go. The default writes errors and warnings to stderr;
/// a host (the framework's logger) installs its own to format, filter and store them.
using Sink = std::function<void(Severity, std::string_view message)>;

/// Replaces the sink; an empty sink restores the default.
void SetSink(Sink sink);

/// Publishes the message to the observers, then hands it to the sink (which must not
/// publish it again).
void Write(Severity severity, std::string_view message);
inline void Error(std::string_view message) { Write(Severity::Error, message); }
inline void Warning(std::string_view message) { Write(Severity::Warning, message); }
inline void Info(std::string_view message) { Write(Severity::Info, message); }
inline void Debug(std::string_view message) { Write(Severity::Debug, message); }

/// Every line logged by anyone, before any threshold filters it. Tools that watch the
/// log (the script runner, tests) listen here; a host logger publishes its lines too.
using Observer = std::function<void(std::string_view line)>;
using ObserverId = unsigned;
ObserverId AddObserver(Observer observer);
void RemoveObserver(ObserverId id);
void Publish(std::string_view line);

}  // namespace engine::log
