/*
 * Runs the mixer from the caller's clock instead of a sound card. Advance turns elapsed time into
 * frames due and renders them into a buffer that is reused. Time passed before Start, after Close
 * or while paused is not counted.
 */
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {
namespace {

class PulledAudioDevice final : public AudioDevice {
 public:
  explicit PulledAudioDevice(int sampleRate) : _sampleRate(sampleRate), _buffer(2 * CHUNK) {}

  int SampleRate() const override { return _sampleRate; }
  void Start(Mixer& mixer) override { _mixer = &mixer; }
  void Close() override { _mixer = nullptr; }
  void SetPaused(bool paused) override { _paused = paused; }
  void Synchronize() override {}

  void Advance(double seconds) override {
    if (_mixer == nullptr || _paused || seconds <= 0.0) return;
    // Counted from the total so rounding never drifts: sixty frames of 1/60 s are
    // exactly one second of sound.
    _seconds += seconds;
    // Three steps of 1/144 s at 44100 Hz total 918.75 frames, so 919 are due; rounding each step
    // alone would give 918.
    const auto due = static_cast<uint64_t>(std::llround(_seconds * _sampleRate));
    while (_pulled < due) {
      // The buffer holds one chunk, so 10000 frames go as 4096, 4096 and 1808.
      const int frames = static_cast<int>(std::min<uint64_t>(due - _pulled, CHUNK));
      _mixer->Render(_buffer.data(), frames);
      _pulled += static_cast<uint64_t>(frames);
    }
  }

 private:
  static constexpr uint64_t CHUNK = 4096;
  int _sampleRate;
  std::vector<float> _buffer;
  Mixer* _mixer = nullptr;
  bool _paused = false;
  double _seconds = 0.0;
  uint64_t _pulled = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> MakePulledAudioDevice(int sampleRate) {
  return std::make_unique<PulledAudioDevice>(sampleRate);
}

}  // namespace engine
