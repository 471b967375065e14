#pragma once
// The timing bar of the stair repair: three zones (the middle one, the target, takes 20 % to 80 %
// of the bar, drawn anew each attempt; the outer two are equal) and a hand swinging from end to
// end. The stop button strikes the stair with the zone the hand is in; it is taken once per
// attempt.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

class SetThang;

class WheelLucky : public lk::Component {
public:
    float width = 1088;  // the bar's width in layout units; the panel's own once enabled
    std::vector<lk::Ref<lk::ui::RectTransform>> VangDoXanh;  // the three zone bars, left to right
    lk::Ref<lk::ui::RectTransform> hand;
    std::vector<float> Ranger = std::vector<float>(3);  // zones' upper bounds, tenths of the bar
    lk::Ref<::SetThang> setThang;                       // the stair struck
    bool CheckDap = false;                              // a stop is taken

    void OnEnable() override;
    void SetIndexImg();  // a new attempt
    void SetPause();     // the stop button
    int SetColor(float rang) const;

private:
    lk::Tween swing_;
};
