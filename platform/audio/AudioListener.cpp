#include "platform/audio/AudioListener.h"

#include "platform/core/StaticReset.h"

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

SPINNER_REGISTER_COMPONENT(AudioListener)
SPINNER_STATIC_RESET(AudioListener, [] { AudioListener::volume = 1; })
