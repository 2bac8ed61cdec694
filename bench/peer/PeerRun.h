#pragma once

#include "bench/peer/BenchClock.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace peer {

class Walker;

/// Runs the benchmark's frames: prints when the first frame's update runs, and after
/// the last frame the checksum line (triggers entered, wall hits, ray hits), in the
/// peer's words so that one script reads both; then quits.
class PeerRun final : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;

  void Configure(int frames, engine::Ref<Walker> walker, const BenchClock& clock);

 protected:
  void Update() override;

 private:
  int _framesTarget = 0;
  int _frame = 0;
  long long _secondFrameMicroseconds = 0;
  engine::Ref<Walker> _walker;
  const BenchClock* _clock = nullptr;
};

}  // namespace peer
