#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// An on/off switch; a click flips it. Its graphic (a check mark) is enabled only while it is on.
class Toggle final : public Selectable {
public:
    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    // Raised with the new value whenever it changes, except through SetIsOnWithoutNotify.
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override { RefreshGraphic(); }

protected:
    void OnClick() override { SetIsOn(!isOn_); }

private:
    void RefreshGraphic();

    bool isOn_;
};

}  // namespace Engine::UI
