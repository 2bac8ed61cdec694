#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class FollowCamera;
class Time;

/// The follow cameras that are active, updated once per frame by the frame loop after
/// the late steps.
class FollowCameras {
 public:
  void Add(FollowCamera& camera);
  void Remove(FollowCamera& camera);
  void Update(const Time& time);

 private:
  std::vector<Ref<FollowCamera>> _cameras;
};

}  // namespace engine
