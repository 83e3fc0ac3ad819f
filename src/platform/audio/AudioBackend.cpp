/*
 * Numbers backends from 1 as they are constructed, so the initial 0 in clips and sources matches
 * none.
 */
#include "platform/audio/AudioBackend.h"

namespace {
int lastBackendId = 0;
}

AudioBackend::AudioBackend() : id_(++lastBackendId) {}
