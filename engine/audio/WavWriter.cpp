/*
 * Streams interleaved float samples into a temporary file and turns it into a finished WAV at the
 * end. Open writes a header for zero frames to take up its room, Append encodes samples behind it
 * and counts frames, and Close writes the header again with the real sizes before the rename. A
 * failed write sets a flag that stops further appends and makes Close discard the file. The caller
 * opens, appends any number of times, then closes.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_IEEE_FLOAT = 3;
// The RIFF size fields are 32 bits; a longer recording is cut at this many data bytes.
constexpr uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - 64;

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first, whatever the host's byte order: 0x11223344 goes out as 44 33 22 11.
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
  }
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

} // namespace

WavWriter::~WavWriter() {
  if (_file != nullptr) {
    Close();
  }
}

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, int channels,
                     WavSampleFormat format) {
  if (_file != nullptr || sampleRate <= 0 || channels <= 0) {
    return false;
  }
  _target = path;
  _temporary = path;
  _temporary += ".tmp";
  _file = std::fopen(_temporary.string().c_str(), "wb");
  if (_file == nullptr) {
    return false;
  }
  _sampleRate = sampleRate;
  _channels = channels;
  _format = format;
  _frames = 0;
  // A failed header write does not fail Open; it shows in Append and Close.
  _failed = !WriteHeader();
  return true;
}

bool WavWriter::WriteHeader() {
  const bool isFloat = _format == WavSampleFormat::Float32;
  const uint16_t bytesPerSample = isFloat ? 4 : 2;
  const uint64_t dataBytes = std::min(_frames * _channels * bytesPerSample, MAX_DATA_BYTES);
  std::vector<uint8_t> header;
  PutTag(header, "RIFF");
  // Float files carry the extended format chunk and a "fact" chunk, as the format asks.
  const uint32_t fmtSize = isFloat ? 18 : 16;
  const uint32_t factSize = isFloat ? 12 : 0;
  // Counts everything after the first 8 bytes: 36 plus the data for Int16, 50 plus the data for
  // Float32. Both stay under the 64 bytes MAX_DATA_BYTES holds back, so the sum cannot wrap.
  PutU32(header, static_cast<uint32_t>(4 + 8 + fmtSize + factSize + 8 + dataBytes));
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  PutU32(header, fmtSize);
  PutU16(header, isFloat ? FORMAT_IEEE_FLOAT : FORMAT_PCM);
  PutU16(header, static_cast<uint16_t>(_channels));
  PutU32(header, static_cast<uint32_t>(_sampleRate));
  PutU32(header, static_cast<uint32_t>(_sampleRate * _channels * bytesPerSample));
  PutU16(header, static_cast<uint16_t>(_channels * bytesPerSample));
  PutU16(header, static_cast<uint16_t>(8 * bytesPerSample));
  if (isFloat) {
    PutU16(header, 0);
    PutTag(header, "fact");
    PutU32(header, 4);
    PutU32(header, static_cast<uint32_t>(std::min<uint64_t>(_frames, 0xFFFFFFFFu)));
  }
  PutTag(header, "data");
  PutU32(header, static_cast<uint32_t>(dataBytes));
  // The header's length depends on the format alone (44 or 58 bytes), so rewriting it in Close
  // never touches the samples.
  return std::fseek(_file, 0, SEEK_SET) == 0 &&
         std::fwrite(header.data(), 1, header.size(), _file) == header.size();
}

bool WavWriter::Append(std::span<const float> interleaved) {
  if (_file == nullptr || _failed) {
    return false;
  }
  // A trailing part of a frame is dropped: 7 stereo samples give 3 frames.
  const size_t frames = interleaved.size() / static_cast<size_t>(_channels);
  const size_t samples = frames * static_cast<size_t>(_channels);
  const uint64_t bytesPerSample = _format == WavSampleFormat::Float32 ? 4 : 2;
  if ((_frames + frames) * _channels * bytesPerSample > MAX_DATA_BYTES) {
    _failed = true;
    return false;
  }
  std::array<uint8_t, 8192> buffer{};
  size_t used = 0;
  const auto flush = [&] {
    if (used > 0 && std::fwrite(buffer.data(), 1, used, _file) != used) {
      _failed = true;
    }
    // Reset even after a failed write, so the loop cannot run past the buffer.
    used = 0;
  };
  for (size_t i = 0; i < samples; ++i) {
    if (used + 4 > buffer.size()) {
      flush();
    }
    if (_format == WavSampleFormat::Float32) {
      uint32_t bits = 0;
      std::memcpy(&bits, &interleaved[i], 4);
      for (int b = 0; b < 4; ++b) {
        buffer[used++] = static_cast<uint8_t>((bits >> (8 * b)) & 0xFF);
      }
    } else {
      // The clamp keeps the product inside int16_t: 1.0 gives 32767 and -1.0 gives -32767.
      const float clamped = std::clamp(interleaved[i], -1.0f, 1.0f);
      const auto value = static_cast<int16_t>(std::lrint(clamped * 32767.0f));
      const auto bits = static_cast<uint16_t>(value);
      buffer[used++] = static_cast<uint8_t>(bits & 0xFF);
      buffer[used++] = static_cast<uint8_t>(bits >> 8);
    }
  }
  flush();
  _frames += frames;
  return !_failed;
}

bool WavWriter::Close() {
  if (_file == nullptr) {
    return false;
  }
  bool ok = !_failed && WriteHeader();
  // The call stands before `ok`, so the file is flushed and closed even after an earlier failure.
  ok = std::fflush(_file) == 0 && ok;
  ok = std::fclose(_file) == 0 && ok;
  _file = nullptr;
  std::error_code error;
  if (ok) {
    std::filesystem::rename(_temporary, _target, error);
    ok = !error;
  }
  if (!ok) {
    std::filesystem::remove(_temporary, error);
  }
  return ok;
}

bool WriteWavFile(const std::filesystem::path& path, std::span<const float> interleaved,
                  int sampleRate, int channels, WavSampleFormat format) {
  WavWriter writer;
  if (!writer.Open(path, sampleRate, channels, format)) {
    return false;
  }
  // The result can be ignored here, as Close reports the same failure.
  writer.Append(interleaved);
  return writer.Close();
}

} // namespace engine
