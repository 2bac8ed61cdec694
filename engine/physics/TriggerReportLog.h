#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Writes a log line for every collider that enters or leaves its object's triggers:
/// "TriggerReportLog: 'Walker' entered 'Zone'" and "... left ...". For watching trigger
/// zones while building a scene, and for scripted checks of them.
class TriggerReportLog final : public Behaviour {
 public:
  using Behaviour::Behaviour;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace engine
