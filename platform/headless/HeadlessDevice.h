#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/IDeviceBackend.h"

namespace Platform::Headless {

// Remembers vibrations (by frame) and the addresses the browser was asked to open.
class HeadlessDevice final : public Engine::IDeviceBackend {
public:
    void Vibrate() override;
    void OpenURL(const std::string& url) override { openedUrls_.push_back(url); }

    const std::vector<std::uint64_t>& vibrationFrames() const { return vibrationFrames_; }
    std::size_t vibrationCount() const { return vibrationFrames_.size(); }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void Clear();

private:
    std::vector<std::uint64_t> vibrationFrames_;
    std::vector<std::string> openedUrls_;
};

}  // namespace Platform::Headless
