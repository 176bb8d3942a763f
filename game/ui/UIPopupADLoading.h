#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/ui/UIPopupAnim.h"

namespace Gravlo::UI {

// Fetches a rewarded video and tells the caller whether it was watched. Shows a loading content
// first and, after timeWithoutCloseButton seconds of real time, a failed content with the close
// button; hides itself when the ad service answers. A close reports failure at once, yet the request
// goes on: the service's later answer reaches the caller as well.
class UIPopupADLoading final : public Orvex::UI::UIPopupAnim {
public:
    using WatchedCallback = std::function<void(bool success)>;

    static constexpr const char* LIFE_ROUTINE = "LifeRoutine";

    // Authored.
    float timeWithoutCloseButton = 3;
    Engine::Ref<Engine::Node> goContentLoading;
    Engine::Ref<Engine::Node> goContentFailed;

    UIPopupADLoading();

    using UIPopupAnim::Show;
    // Shows the popup (nothing more when it is already shown), keeps `callback` for this request and
    // requests the video; a refusal reaches `callback` before this returns.
    void Show(WatchedCallback callback);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCloseButtonClick() override;

private:
    // Outlives the popup: an answer that comes after it was destroyed still finds the callback.
    struct Request {
        WatchedCallback rewardedVideoWatchedCallback;
    };

    static void Answer(const Request& request, bool success);
    Engine::Routine LifeRoutine();
    void ShowContent(bool failed);

    std::shared_ptr<Request> request_;
};

}  // namespace Gravlo::UI
