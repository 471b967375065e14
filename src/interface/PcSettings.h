#pragma once
// The desktop rows of the menu's settings panel, over lk::PlayerSettings: invert-Y, field of
// view, subtitles, master volume, window mode, vsync, and resetting the key bindings to their
// defaults. Every change is saved and applied at once; each row's text shows its value.
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class PcSettings : public lk::Component {
public:
    lk::Ref<lk::GameObject> invertYCheck, subtitlesCheck, vsyncCheck;  // tick marks
    lk::Ref<lk::ui::Slider> fieldOfView, masterVolume;                 // 0..1 sliders
    lk::Ref<lk::ui::Text> fieldOfViewValue, masterVolumeValue, windowModeValue, keysValue;

    void OnEnable() override;  // the rows show the current settings

    void ToggleInvertY();
    void ToggleSubtitles();
    void ToggleVsync();
    void NextWindowMode();
    void FieldOfViewChanged();   // the slider's onValueChanged
    void MasterVolumeChanged();  // the slider's onValueChanged
    void ResetKeys();            // the user's key file goes; the default keys are back

private:
    void Show();
    template <class Change>
    void Update(Change change);
};
