/*
 * Counts updates until the target frame, timing them with a clock shared with the caller, then
 * prints the walker's totals and asks the engine to quit. Configure has to come before the first
 * update, which reads the clock through a pointer.
 */
#include "bench/peer/PeerRun.h"

#include <cstdio>

#include "bench/peer/Walker.h"
#include "engine/core/Engine.h"

namespace peer {

void PeerRun::Configure(int frames, engine::Ref<Walker> walker, const BenchClock& clock) {
  _framesTarget = frames;
  _walker = walker;
  // Only the address is kept, so the clock must outlive this component.
  _clock = &clock;
}

void PeerRun::Update() {
  const long long now = _clock->Microseconds();
  ++_frame;
  if (_frame == 1) {
    std::printf("FIRST_PROCESS_US %lld\n", now);
    std::fflush(stdout);
  }
  if (_frame == 2) _secondFrameMicroseconds = now;
  if (_frame < _framesTarget) return;
  // Averages the intervals after the second frame, leaving start-up out: 600 frames span 598
  // intervals, so 598000 microseconds between them give 1000. With two frames or fewer there is no
  // interval, and the result is 0.
  const double steady = _frame > 2 ? static_cast<double>(now - _secondFrameMicroseconds) / (_frame - 2) : 0.0;
  const Walker* walker = _walker.Get();
  const engine::Vector3 position = walker != nullptr ? walker->GetTransform().Position() : engine::Vector3{};
  std::printf("DONE frames=%d end_us=%lld steady_frame_us=%.3f triggers=%d hits=%d ray_hits=%d steps=%d hero=(%.3f, %.3f)\n",
              _frame, now, steady, walker != nullptr ? walker->TriggersEntered() : 0, walker != nullptr ? walker->WallHits() : 0,
              walker != nullptr ? walker->RayHits() : 0, walker != nullptr ? walker->Steps() : 0, position.x, position.y);
  std::fflush(stdout);
  GetEngine().Quit();
}

}  // namespace peer
