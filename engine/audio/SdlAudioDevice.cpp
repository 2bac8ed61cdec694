/*
 * Feeds the mixer's output to a sound card through SDL, which calls Callback from its audio
 * thread. Open must succeed before Start, and the device stays paused until Start has handed over
 * the mixer. The callback reads that pointer too, so Start sets it under the device lock. Close
 * may run more than once, since the destructor calls it as well.
 */
#include <SDL.h>

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override { Close(); }

  bool Open(int preferredSampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::Warning(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silently");
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = preferredSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The rate may differ (clips are converted to it when loaded); format and channels
    // may not, so SDL converts if the card wants something else.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
      log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
      // Balances the init here, because Close returns early while there is no device.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    _sampleRate = have.freq;
    log::Info("Audio: device open at " + std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) +
              " frames a buffer");
    return true;
  }

  int SampleRate() const override { return _sampleRate; }

  void Start(Mixer& mixer) override {
    SDL_LockAudioDevice(_device);
    _mixer = &mixer;
    SDL_UnlockAudioDevice(_device);
    // Applies a pause that was asked for before Start.
    SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
  }

  void Close() override {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);  // returns once no callback runs
    _device = 0;
    _mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void SetPaused(bool paused) override {
    _paused = paused;
    // Before Start the wish is only remembered, so the device does not run without a mixer.
    if (_device != 0 && _mixer != nullptr) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
  }

  void Advance(double) override {}

  void Synchronize() override {
    if (_device == 0) return;
    // SDL holds this lock during the callback, so taking it waits until a Render in progress has
    // finished.
    SDL_LockAudioDevice(_device);
    SDL_UnlockAudioDevice(_device);
  }

 private:
  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    if (self->_mixer == nullptr) {
      SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
      return;
    }
    // A stereo float frame is 8 bytes, so a buffer of 4096 bytes asks for 512 frames.
    self->_mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }

  SDL_AudioDeviceID _device = 0;
  int _sampleRate = 0;
  Mixer* _mixer = nullptr;
  bool _paused = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(int preferredSampleRate) {
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->Open(preferredSampleRate)) return nullptr;
  return device;
}

}  // namespace engine
