/*
 * Turns each trigger report its object receives into one info log line, without keeping any state
 * between reports.
 */
#include "engine/physics/TriggerReportLog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<TriggerReportLog>("TriggerReportLog");
}

// `other` belongs to the opposite object, so its name comes first and this object's second.
void TriggerReportLog::OnTriggerEnter2D(Collider2D& other) {
  log::Info("TriggerReportLog: '" + other.GetGameObject().Name() + "' entered '" + GetGameObject().Name() + "'");
}

void TriggerReportLog::OnTriggerExit2D(Collider2D& other) {
  log::Info("TriggerReportLog: '" + other.GetGameObject().Name() + "' left '" + GetGameObject().Name() + "'");
}

}  // namespace engine
