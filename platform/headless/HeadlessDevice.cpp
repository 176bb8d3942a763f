/*
 * Stores each vibration as its frame number, so two in one frame give two equal entries.
 */
#include "platform/headless/HeadlessDevice.h"

#include "engine/Time.h"

namespace Platform::Headless {

void HeadlessDevice::Vibrate() {
    vibrationFrames_.push_back(Engine::Time::frameCount());
}

void HeadlessDevice::Clear() {
    vibrationFrames_.clear();
    openedUrls_.clear();
}

}  // namespace Platform::Headless
