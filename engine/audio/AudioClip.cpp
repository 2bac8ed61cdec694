/*
 * Loads a whole sound file into memory as interleaved stereo floats at the sample rate asked for.
 * The extension picks a decoder, which fills a Pcm with raw bytes and their description;
 * ToStereoFloat brings that to the common layout, and the result becomes a shared, constant
 * AudioClip. Each failing step logs its own reason, and the loader then returns null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

// Declarations only; StbVorbis.cpp compiles the decoder itself.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

namespace engine {
namespace {

struct Pcm {
  SDL_AudioFormat format = 0;
  int channels = 0;
  int sampleRate = 0;
  std::vector<uint8_t> bytes;
};

bool DecodeWav(const std::filesystem::path& path, Pcm& pcm) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length) == nullptr) {
    log::Error("Audio: cannot read '" + path.string() + "': " + SDL_GetError());
    return false;
  }
  pcm.format = spec.format;
  pcm.channels = spec.channels;
  pcm.sampleRate = spec.freq;
  // The samples are copied so that SDL's buffer can go back to SDL at once.
  pcm.bytes.assign(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  return true;
}

bool DecodeOgg(const std::filesystem::path& path, Pcm& pcm) {
  short* samples = nullptr;
  int channels = 0;
  int rate = 0;
  const int frames = stb_vorbis_decode_filename(path.string().c_str(), &channels, &rate, &samples);
  // The decoder reports failure as a negative frame count. It allocates with malloc, hence `free`,
  // which also accepts the null left by an early failure.
  if (frames < 0 || samples == nullptr || channels <= 0) {
    log::Error("Audio: cannot decode Ogg Vorbis '" + path.string() + "'");
    std::free(samples);
    return false;
  }
  pcm.format = AUDIO_S16SYS;
  pcm.channels = channels;
  pcm.sampleRate = rate;
  // A frame holds one sample per channel: 1,000 stereo frames take 1,000 x 2 x 2 = 4,000 bytes.
  const std::size_t bytes = static_cast<std::size_t>(frames) * channels * sizeof(short);
  pcm.bytes.resize(bytes);
  std::memcpy(pcm.bytes.data(), samples, bytes);
  std::free(samples);
  return true;
}

// SDL's fixed converter: exact lengths, unlike its streaming one, which drops the tail.
bool ToStereoFloat(Pcm& pcm, int sampleRate, std::vector<float>& out, const std::string& file) {
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, pcm.format, static_cast<Uint8>(pcm.channels), pcm.sampleRate,
                                      AUDIO_F32SYS, 2, sampleRate);
  if (built < 0) {
    log::Error("Audio: cannot convert '" + file + "': " + SDL_GetError());
    return false;
  }
  const int length = static_cast<int>(pcm.bytes.size());
  // SDL converts in place, so the buffer needs room for the largest stage on the way, `len_mult`
  // times the input, and not just for the result.
  std::vector<uint8_t> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(work.data(), pcm.bytes.data(), pcm.bytes.size());
  cvt.buf = work.data();
  cvt.len = length;
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
    log::Error("Audio: cannot convert '" + file + "': " + SDL_GetError());
    return false;
  }
  // A `built` of 0 means the input already has the target format. No conversion has run then, so
  // `len_cvt` holds no result and the input length counts.
  const int converted = built > 0 ? cvt.len_cvt : length;
  const std::size_t frames = static_cast<std::size_t>(converted) / (2 * sizeof(float));
  out.resize(frames * 2);
  std::memcpy(out.data(), work.data(), frames * 2 * sizeof(float));
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> stereoFrames, int sampleRate)
    : _name(std::move(name)), _samples(std::move(stereoFrames)), _sampleRate(sampleRate) {
  // Integer division drops an unpaired last sample, so 7 values become 6 and left and right stay
  // in pairs.
  _samples.resize(_samples.size() / 2 * 2);
}

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& path, std::string name,
                                               int sampleRate) {
  Pcm pcm;
  const std::string extension = path.extension().string();
  // Only the exact extension ".ogg" selects the Vorbis decoder; everything else is read as WAV.
  const bool decoded = extension == ".ogg" ? DecodeOgg(path, pcm) : DecodeWav(path, pcm);
  if (!decoded) return nullptr;
  std::vector<float> frames;
  if (!ToStereoFloat(pcm, sampleRate, frames, path.string())) return nullptr;
  if (frames.empty()) {
    log::Error("Audio: '" + path.string() + "' holds no sound");
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(frames), sampleRate);
}

}  // namespace engine
