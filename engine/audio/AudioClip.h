#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound, ready to mix: interleaved stereo float at the mixer's sample rate.
/// Immutable once made and shared between the scene (through sources) and the mixer.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> stereoFrames, int sampleRate);

  const std::string& Name() const { return _name; }
  /// Length in frames (one left and one right sample each).
  uint64_t Frames() const { return _samples.size() / 2; }
  int SampleRate() const { return _sampleRate; }
  double LengthSeconds() const { return static_cast<double>(Frames()) / _sampleRate; }
  const float* Data() const { return _samples.data(); }

  /// How many mixer voices are reading this clip right now. Kept by the audio thread so
  /// the main thread knows when it may let go of the clip; not part of the sound.
  std::atomic<int>& VoiceUses() const { return _voiceUses; }

 private:
  std::string _name;
  std::vector<float> _samples;
  int _sampleRate;
  mutable std::atomic<int> _voiceUses{0};
};

/// Reads a WAV (through SDL) or Ogg Vorbis (through stb_vorbis) file and converts it to
/// stereo float at `sampleRate` with SDL's exact converter. Null, with a log line naming
/// the file, when it cannot be read or decoded.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& path, std::string name,
                                               int sampleRate);

}  // namespace engine
