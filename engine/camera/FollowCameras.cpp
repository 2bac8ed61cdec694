/*
 * Keeps a list of cameras without duplicates and updates them in the order they were added.
 */
#include "engine/camera/FollowCameras.h"

#include <algorithm>

#include "engine/camera/FollowCamera.h"
#include "engine/core/Time.h"

namespace engine {

void FollowCameras::Add(FollowCamera& camera) {
  if (std::find(_cameras.begin(), _cameras.end(), Ref<FollowCamera>(&camera)) == _cameras.end()) _cameras.emplace_back(&camera);
}

void FollowCameras::Remove(FollowCamera& camera) {
  // Also sweeps out references whose camera is gone.
  std::erase_if(_cameras, [&](const Ref<FollowCamera>& ref) { return ref.Get() == &camera || ref.IsEmpty(); });
}

void FollowCameras::Update(const Time& time) {
  // By index: a camera's overrider may enable or disable cameras.
  for (std::size_t i = 0; i < _cameras.size(); ++i) {
    // A camera destroyed while still listed gives null and is passed over.
    if (FollowCamera* camera = _cameras[i].Get()) camera->UpdateCamera(static_cast<float>(time.DeltaTime()));
  }
}

}  // namespace engine
