#pragma once
// The desktop rows of the menu's settings panel, over lk::PlayerSettings: invert-Y, field of
// view, subtitles, master volume, window mode, vsync; and the key bindings: pick an action, press
// its new key (Escape cancels), or reset them all to the defaults. Every change is saved (the
// keys in the user's keys.json, docs/input.md) and applied at once; each row shows its value.
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class PcSettings : public lk::Component {
public:
    lk::Ref<lk::GameObject> invertYCheck, subtitlesCheck, vsyncCheck;  // tick marks
    lk::Ref<lk::ui::Slider> fieldOfView, masterVolume;                 // 0..1 sliders
    lk::Ref<lk::ui::Text> fieldOfViewValue, masterVolumeValue, windowModeValue;
    lk::Ref<lk::ui::Text> keyAction;  // the action picked for rebinding, with its key
    int actionIndex = 0;

    void OnEnable() override;  // the rows show the current settings
    void Update() override;    // waits for the new key while rebinding

    void ToggleInvertY();
    void ToggleSubtitles();
    void ToggleVsync();
    void NextWindowMode();
    void FieldOfViewChanged();   // the slider's onValueChanged
    void MasterVolumeChanged();  // the slider's onValueChanged
    void ResetKeys();            // the user's key file goes; the default keys are back
    void NextKeyAction();        // picks the next action to rebind
    void RebindKey();            // the next key pressed becomes the picked action's key

private:
    void Show();
    void ShowKeyAction();
    bool waitingForKey_ = false;
    template <class Change>
    void Update(Change change);
};
