/*
 * Finds the engine through the scheduler's instance on every call, so nothing is cached that could
 * outlive the scheduler object.
 */
#include "framework/ui/TavrinRunningEngine.h"

#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"

engine::Engine* TavrinRunningEngine(std::string_view caller) {
  if (TavrinScheduler* scheduler = TavrinScheduler::Instance()) return &scheduler->GetEngine();
  TavrinLogger::LogError("{0}: there is no scheduler object, so no engine to work on!", caller);
  return nullptr;
}
