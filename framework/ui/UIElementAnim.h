#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "framework/ui/UIElement.h"

namespace Orvex::UI {

// An element that hides through its animator: Hide sets the trigger "hide" and the element stays
// shown until the hide animation ends with the event Handle_AnimationOutOver.
class UIElementAnim : public UIElement {
public:
    static inline const std::int32_t triggerHide = Engine::Animator::StringToHash("hide");

    // Authored; without one, Hide hides at once.
    Engine::Ref<Engine::Animator> animator;

    void Hide() override;
    virtual void Handle_AnimationOutOver();

protected:
    UIElementAnim() = default;

    void Awake() override;

    void SetBoolTrue(std::string_view id);
    void SetBoolTrue(std::int32_t id);
    void SetBoolFalse(std::string_view id);
    void SetBoolFalse(std::int32_t id);

private:
    Engine::Connection animationOutOver_;
};

}  // namespace Orvex::UI
