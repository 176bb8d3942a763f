#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Orvex::Samples::Architecture::App {

// What a run of the sample starts with; both programs take these.
struct SampleOptions {
    std::filesystem::path dataDir;     // the save's folder; empty: the per-user folder "orvex-sample"
    std::filesystem::path contentDir;  // the sample's data (storage.json); empty: data/ beside the program
    std::string deviceModel;           // part of the save's key; empty: the platform's
    float dt = 1.0f / 60.0f;           // frame length of a scripted run
};

// One run of the sample: the engine set up for it (product name, save database, the sample's content),
// its engine scene loaded — whose game manager launches the game in the first frame — and frames run
// on demand. The platform back end is the program's.
class SampleSession {
public:
    static constexpr const char* kProductName = "Orvex Sample";
    static constexpr const char* kFolderName = "orvex-sample";

    explicit SampleSession(const SampleOptions& options);
    // Ends the run while everything the game's objects may still reach exists.
    ~SampleSession();
    SampleSession(const SampleSession&) = delete;
    SampleSession& operator=(const SampleSession&) = delete;

    // One frame of `dt`, then the frame hook (a window draws and reads its events there).
    void RunFrame();
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

private:
    float dt_;
    std::function<void()> frameHook_;
};

}  // namespace Orvex::Samples::Architecture::App
