#pragma once
// Shows a HUD element only for the devices it fits: the on-screen controls for fingers, key
// prompts for the keyboard and a game controller. In the other modes its graphics (and those of
// its children, unless `children` is off or a child has a view of its own) are switched off:
// not drawn and not hit by pointers, while the control itself stays live, so a bound key still
// presses a hidden button and the movement keys still drive a hidden joystick. The UiSystem
// applies the mode (Input::mode()) at the start of each frame, before pointers are dispatched,
// so the first touch in keyboard mode already reaches the touch controls it brings back.
#include "platform/input/Input.h"
#include "platform/scene/Component.h"

namespace lk::ui {

class InputModeView : public Component {
public:
    bool touch = true;
    bool keyboard = true;
    bool gamepad = true;
    bool children = true;  // also the graphics of the children

    bool ShownIn(InputMode mode) const;
    // Switches the graphics to fit `mode`; does nothing when they already do.
    void Apply(InputMode mode);

    void OnEnable() override;
    void OnDisable() override;

private:
    int applied_ = -1;  // the shown state last applied; -1 none yet
};

}  // namespace lk::ui
