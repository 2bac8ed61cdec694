#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace engine {

enum class WavSampleFormat { Int16, Float32 };

/// Writes a RIFF/WAVE file as a stream of interleaved float frames. The data goes to
/// "<path>.tmp" and is renamed over the target by Close(), so a crash or a full disk
/// never leaves a half-written file under the real name. Int16 output rounds and clamps;
/// any dither is the caller's business. Not thread-safe; never call from the audio thread.
class WavWriter {
public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();

  /// False (and nothing created) when the temporary file cannot be opened.
  bool Open(const std::filesystem::path& path, int sampleRate, int channels, WavSampleFormat format);
  /// Appends whole frames; false once a write failed (the file is then dropped on Close).
  bool Append(std::span<const float> interleaved);
  /// Finishes the header and renames the file into place; false on any failure, in which
  /// case the temporary file is removed and an existing target is left untouched.
  bool Close();

  bool IsOpen() const { return _file != nullptr; }
  uint64_t FramesWritten() const { return _frames; }

private:
  bool WriteHeader();

  std::FILE* _file = nullptr;
  std::filesystem::path _target;
  std::filesystem::path _temporary;
  int _sampleRate = 0;
  int _channels = 0;
  WavSampleFormat _format = WavSampleFormat::Int16;
  uint64_t _frames = 0;
  bool _failed = false;
};

/// Writes a whole clip at once through WavWriter.
bool WriteWavFile(const std::filesystem::path& path, std::span<const float> interleaved,
                  int sampleRate, int channels, WavSampleFormat format);

} // namespace engine
