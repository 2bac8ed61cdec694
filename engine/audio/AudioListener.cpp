/*
 * Forwards volume and pause to the engine's AudioSystem and keeps no copy, so a change through one
 * listener is read back by the others.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<AudioListener>("AudioListener");
}  // namespace

AudioSystem& AudioListener::Audio() const { return GetEngine().GetAudio(); }

float AudioListener::Volume() const { return Audio().MasterVolume(); }

// Clamped to 0..1 here because SetMasterVolume itself only raises negative values to zero.
void AudioListener::SetVolume(float volume) { Audio().SetMasterVolume(std::clamp(volume, 0.0f, 1.0f)); }

bool AudioListener::IsPaused() const { return Audio().IsListenerPaused(); }

void AudioListener::SetPaused(bool paused) { Audio().SetListenerPaused(paused); }

}  // namespace engine
