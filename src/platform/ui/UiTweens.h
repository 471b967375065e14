#pragma once
// Tweens of HUD values (the tween service's value tweens, with the component as the target, so
// a destroyed element's tweens end with it):
//
//     ui::Tweens::Color(overlayImage, {0, 0, 0, 1}, 3.f);   // the black map-change fade
//     ui::Tweens::FillAmount(loadingBar, 1.f, 4.f).SetEase(Ease::Linear);
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace lk::ui::Tweens {

inline Tween Color(Graphic& g, const glm::vec4& end, float duration) {
    return lk::Tweens::To<glm::vec4>(
        &g, [&g] { return g.color; }, [&g](const glm::vec4& c) { g.color = c; }, end, duration);
}

// The colour's alpha alone.
inline Tween Fade(Graphic& g, float alpha, float duration) {
    return lk::Tweens::To<float>(
        &g, [&g] { return g.color.a; }, [&g](const float& a) { g.color.a = a; }, alpha, duration);
}

inline Tween FillAmount(Image& image, float end, float duration) {
    return lk::Tweens::To<float>(
        &image, [&image] { return image.fillAmount; },
        [&image](const float& f) { image.fillAmount = f; }, end, duration);
}

inline Tween AnchorPosition(RectTransform& rect, const glm::vec2& end, float duration) {
    return lk::Tweens::To<glm::vec2>(
        &rect, [&rect] { return rect.anchoredPosition; },
        [&rect](const glm::vec2& p) { rect.anchoredPosition = p; }, end, duration);
}

}  // namespace lk::ui::Tweens
