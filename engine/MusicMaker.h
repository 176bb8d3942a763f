#pragma once

#include <functional>
#include <memory>

#include "engine/AudioClip.h"

namespace Engine {

// The music a sound back end was asked to loop, made a part at a time (AudioClip::MakePart) within a
// few milliseconds a frame and handed back to start once whole: a theme is tens of seconds of samples,
// and made at once it would hold its frame up for a tenth of a second or more. Main thread only.
class MusicMaker {
public:
    // Milliseconds from any fixed point.
    using Clock = std::function<double()>;

    // What a frame spends on it, in the window and on a slow phone: well inside a 60 fps frame's slot.
    static constexpr double kMsAFrame = 3;

    // The steady clock unless another is given.
    explicit MusicMaker(Clock clock = {});

    // Asks for `clip` as the music in place of any still being made, making its first part. True when
    // it can play now (whole, or no clip at all); otherwise it is kept to be made by Make, and whatever
    // music played before should stop now, as it would for a clip ready at once.
    bool Ask(const std::shared_ptr<const AudioClip>& clip);
    // The music stopped: the clip being made is no longer wanted.
    void Forget() { making_.reset(); }
    // Once a frame: makes more of the clip kept, at least a part and no more than `budgetMs` should
    // hold. Hands it back once whole (and keeps it no longer), else nothing.
    std::shared_ptr<const AudioClip> Make(double budgetMs);

    const std::shared_ptr<const AudioClip>& making() const { return making_; }

private:
    Clock clock_;
    std::shared_ptr<const AudioClip> making_;
};

}  // namespace Engine
