#pragma once
// Tweens of rendering values, over the tween service's value tweens. Each names the component
// that owns the value as its target, so the tween ends when that component is destroyed.
#include "platform/render/Light.h"
#include "platform/render/Materials.h"
#include "platform/tween/Tweens.h"

namespace lk::RenderTweens {

// A light's intensity (the main light brightening, a lamp dimming).
inline Tween Intensity(Light& light, float end, float seconds) {
    return Tweens::To(
        &light, [&light] { return light.intensity; },
        [&light](const float& i) { light.intensity = i; }, end, seconds);
}

// A shared material's texture offset, driven on behalf of `owner` (a conveyor belt scrolls its
// belt material): TextureOffset(*this, material, {0, 2}, 16).SetLoops(kEndless,
// LoopType::Incremental).SetEase(Ease::Linear).
inline Tween TextureOffset(Component& owner, MaterialRef material, const glm::vec2& end,
                           float seconds) {
    return Tweens::To(
        &owner, [material] { return material->textureOffset; },
        [material](const glm::vec2& o) { material->textureOffset = o; }, end, seconds);
}

}  // namespace lk::RenderTweens
