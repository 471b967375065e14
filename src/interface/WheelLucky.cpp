/*
 * Runs one timing attempt at a time. Enabling the component settles the stair and the bar's width,
 * then lays out three random zones and sets the hand swinging. A stop turns the hand's position
 * into tenths of the bar, finds the zone there and starts the stair's sequence with its number.
 * `CheckDap` is raised by each new layout and dropped by the stop, so SetIndexImg must run again
 * before another stop counts.
 */
#include "interface/WheelLucky.h"
#include "core/MapController.h"

#include "levels/Stair.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/ui/UiTweens.h"

LK_REGISTER_COMPONENT(WheelLucky) {
    type.Field("width", &WheelLucky::width);
    type.Field("VangDoXanh", &WheelLucky::VangDoXanh);
    type.Field("hand", &WheelLucky::hand);
    type.Field("Ranger", &WheelLucky::Ranger);
    type.Field("setThang", &WheelLucky::setThang);
    type.Field("CheckDap", &WheelLucky::CheckDap);
    type.Method("SetIndexImg", &WheelLucky::SetIndexImg);
    type.Method("SetPause", &WheelLucky::SetPause);
    type.Method("SetColor", &WheelLucky::SetColor);
}

namespace {
constexpr float kEnd = 544;  // the hand's swing, either side of the bar's centre
constexpr float kHandY = -1.3f;
}  // namespace

void WheelLucky::OnEnable() {
    // The stair struck is map 1's; a scene without map 1 names its own.
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1 && maps->Map1->setThang)
        setThang = maps->Map1->setThang;
    if (const auto* panel = GetComponent<lk::ui::RectTransform>()) width = panel->sizeDelta.x;
    SetIndexImg();
}

void WheelLucky::SetIndexImg() {
    CheckDap = true;
    // The middle zone in tenths; the outer two halve the rest. w2 = 4 gives w1 = 3 and bounds {3,
    // 7, 10}, so at width 1088 the bars measure 326.4, 435.2 and 326.4.
    const float w2 = lk::Random::Range(2.f, 8.f);
    const float w1 = 5 - w2 / 2;
    Ranger = {w1, w1 + w2, 10};
    const float shares[] = {w1, w2, w1};
    float left = 0;
    for (size_t i = 0; i < 3 && i < VangDoXanh.size(); ++i) {
        if (lk::ui::RectTransform* bar = VangDoXanh[i].get()) {
            bar->sizeDelta.x = shares[i] * width / 10;
            bar->anchoredPosition.x = left;
        }
        left += shares[i] * width / 10;
    }
    swing_.Kill();
    lk::ui::RectTransform* pointer = hand.get();
    if (!pointer) return;
    swing_ = lk::ui::Tweens::AnchorPosition(*pointer, glm::vec2(kEnd, kHandY), 0.75f)
                 .SetEase(lk::Ease::InOutQuint)
                 .OnComplete([this, pointer] {
                     // Replaces the handle, so that a later Kill or Pause reaches the endless
                     // swing and not the finished first leg.
                     swing_ =
                         lk::ui::Tweens::AnchorPosition(*pointer, glm::vec2(-kEnd, kHandY), 1.5f)
                             .SetEase(lk::Ease::InOutQuint)
                             .SetLoops(lk::kEndless, lk::LoopType::Yoyo);
                 });
}

void WheelLucky::SetPause() {
    if (!CheckDap) return;
    CheckDap = false;
    const lk::ui::RectTransform* pointer = hand.get();
    const float x = pointer ? pointer->anchoredPosition.x : -kEnd;
    // Shifts -544..544 to 0..1088, then scales to tenths: x = 0 on a bar of 1088 gives 5, the
    // middle zone. An unset hand gives 0, zone 1.
    const float rang = (x + kEnd) / width * 10;
    if (SetThang* stair = setThang.get()) StartSequence(stair->DongThang(SetColor(rang)));
    swing_.Pause();
}

int WheelLucky::SetColor(float rang) const {
    if (rang <= Ranger[0]) return 1;
    if (rang <= Ranger[1]) return 2;
    return 3;
}
