#pragma once

#include <memory>

#include "engine/Routine.h"
#include "services/ads/ADSResultsHandler.h"

namespace Orvex::Monetization {

// One ad network behind the ad service. Subclasses set themselves up in Initialize, which the
// factory runs right after construction, so a behaviour is ready once made.
class ADSBehavior {
public:
    virtual ~ADSBehavior() = default;

    template <class Behavior>
    static std::unique_ptr<Behavior> Create() {
        auto behavior = std::make_unique<Behavior>();
        static_cast<ADSBehavior&>(*behavior).Initialize();
        return behavior;
    }

    // Runs the request's routine on the routine runner; its first step runs during the call.
    virtual void ShowRewardedVideo(ADSResultsHandler callback);

protected:
    virtual void Initialize() = 0;
    virtual Engine::Routine ShowRewardedVideoRoutine(ADSResultsHandler callback) = 0;
};

}  // namespace Orvex::Monetization
