/*
 * Registers the listener as a component that reflects no settings.
 */
#include "platform/audio/AudioListener.h"

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

SPINNER_REGISTER_COMPONENT(AudioListener)
