#pragma once

namespace Sdk {

// The publisher's SDK, reached through its single instance: level start and finish reports,
// {"sdk":"publisher","report":"level_start","level":N} and
// {"sdk":"publisher","report":"level_finish","won":B,"score":F}.
class PublisherSdk {
public:
    static PublisherSdk& Instance();

    void LevelStart(int level);
    void LevelFinish(bool won, float score);

private:
    PublisherSdk() = default;
};

}  // namespace Sdk
