#include "engine/assets/AudioDevice.h"

#include "engine/assets/AudioRecorder.h"

namespace engine {
namespace {

AudioDevice* g_current = nullptr;

AudioRecorder& DefaultRecorder() {
    static AudioRecorder recorder;
    return recorder;
}

}  // namespace

AudioDevice& AudioDevice::Current() {
    return g_current != nullptr ? *g_current : DefaultRecorder();
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    g_current = device;
}

}  // namespace engine
