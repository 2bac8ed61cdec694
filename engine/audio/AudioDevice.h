#pragma once

#include <memory>

namespace engine {

class Mixer;

/// Where the mix goes. The SDL device calls the mixer from its own audio thread at the
/// sound card's pace; the pulled device has no thread and no output: the frame loop
/// asks it for exactly one frame's worth of sound, so runs without a sound card
/// (headless play, tests) stay deterministic and sources still move on in time.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Frames per second the mixer must produce.
  virtual int SampleRate() const = 0;
  /// Starts feeding `mixer`, which must outlive the device's use of it (until Close()).
  virtual void Start(Mixer& mixer) = 0;
  /// Stops for good; after this the mixer is never called again.
  virtual void Close() = 0;
  /// The application went to the background (or came back): no sound, no progress.
  virtual void SetPaused(bool paused) = 0;
  /// Called once per frame with the frame's real duration; the pulled device mixes
  /// exactly that much now.
  virtual void Advance(double seconds) = 0;
  /// Returns once no mix is in progress, so the main thread may swap what the mixer
  /// reads outside its command queue (the recording tap).
  virtual void Synchronize() = 0;
};

/// The system's sound output through SDL, at its preferred rate; null (with a log
/// line) when there is none.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(int preferredSampleRate);
/// A silent device pulled by the frame loop.
std::unique_ptr<AudioDevice> MakePulledAudioDevice(int sampleRate);

}  // namespace engine
