/*
 * Fits objects to the screen's shape and drives their glow, draw order and stencil test. The
 * scalers read AspectOverDesign once, in Awake, so a later change of window size does not reach
 * them; CanvasScaler alone goes on working, on its children, when `match` changes. InterGlow runs
 * a sequence from Start, while LayerSorter recomputes its order on a timer. Both look for their
 * target on their own object in Awake, InterGlow only when the scene has assigned none.
 */
#include "interface/Presentation.h"

#include <algorithm>
#include <cmath>

#include "interface/Helper.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_ENUM_NAMES(SortingOrigin, "Pivot, Bottom, Top, Left, Right");
LK_ENUM_NAMES(SortingAxis, "X, Y");

LK_REGISTER_COMPONENT(InterGlow) {
    type.Field("highlightEffect", &InterGlow::highlightEffect);
    type.Method("RunGlow", &InterGlow::RunGlow);
}

LK_REGISTER_COMPONENT(ScalerUI) {
    type.Field("baseWidth", &ScalerUI::baseWidth);
    type.Field("baseHeight", &ScalerUI::baseHeight);
}

LK_REGISTER_COMPONENT(ObjScaler) {
    type.Field("baseWidth", &ObjScaler::baseWidth);
    type.Field("baseHeight", &ObjScaler::baseHeight);
    type.Field("currentScale", &ObjScaler::currentScale);
}

namespace {
using HelperDevCanvasScaler = HelperDev::CanvasScaler;
}
// The alias gives the macro a plain identifier in place of the qualified name.
LK_REGISTER_COMPONENT(HelperDevCanvasScaler) {
    using C = HelperDev::CanvasScaler;
    type.Field("baseWidth", &C::baseWidth);
    type.Field("baseHeight", &C::baseHeight);
    type.Field("currentScale", &C::currentScale);
    type.Field("match", &C::match);
}

LK_REGISTER_COMPONENT(LayerMaskProccess) {
    // The class adds no fields of its own, so the inherited image members are all there is to
    // register.
    lk::ui::RegisterImageMembers(type);
}

LK_REGISTER_COMPONENT(LayerSorter) {
    using L = LayerSorter;
    type.Field("_originOrder", &L::_originOrder);
    type.Field("_precision", &L::_precision);
    type.Field("_offset", &L::_offset);
    type.Field("_runOnlyOnce", &L::_runOnlyOnce);
    type.Field("_sortingSelector", &L::_sortingSelector);
    type.Field("_sortingAxis", &L::_sortingAxis);
    type.Field("_updateFrequency", &L::_updateFrequency);
    type.Field("isCanvas", &L::isCanvas);
    type.Field("canvas", &L::canvas);
    type.Method("UpdateSortOrder", &L::UpdateSortOrder);
}

// With the 1280 x 720 design, a 2560 x 1080 screen gives (720 / 1080) / (1280 / 2560) = 1.33, and
// a 1024 x 768 one gives 0.9375 / 1.25 = 0.75.
float AspectOverDesign(float baseWidth, float baseHeight) {
    return (baseHeight / static_cast<float>(lk::Screen::height())) /
           (baseWidth / static_cast<float>(lk::Screen::width()));
}

// ---- glow -------------------------------------------------------------------------------------

void InterGlow::Awake() {
    if (!highlightEffect) highlightEffect = Helper::Cast<lk::Outline>(&gameObject());
}

void InterGlow::Start() {
    StartSequence(Pulse());
}

lk::Sequence InterGlow::Pulse() {
    for (;;) {
        co_await lk::Wait(lk::Random::Range(0.0f, 0.5f));
        if (!highlightEffect) co_return;
        // Adding the frame time moves the glow by 1 per second. It may overshoot 1, or 0 on the
        // way down, by up to one frame's step. The reference is tested again after each wait
        // because the outline can disappear between frames.
        while (highlightEffect && highlightEffect->innerGlow <= 1.0f) {
            highlightEffect->innerGlow += lk::Time::deltaTime();
            co_await lk::WaitFrame();
        }
        while (highlightEffect && highlightEffect->innerGlow > 0.0f) {
            highlightEffect->innerGlow -= lk::Time::deltaTime();
            co_await lk::WaitFrame();
        }
    }
}

void InterGlow::RunGlow() {
    lk::Outline* effect = highlightEffect.get();
    if (!effect) return;
    // Yoyo reverses the direction on each loop, so at 1.5 s each way a full pulse takes 3 s.
    lk::Tweens::FromTo<float>(effect, 0.0f, 1.0f, 1.5f, [effect](const float& glow) {
        effect->innerGlow = glow;
    }).SetLoops(lk::kEndless, lk::LoopType::Yoyo);
}

// ---- scalers ----------------------------------------------------------------------------------

void ScalerUI::Awake() {
    scaler = Helper::Cast<lk::ui::Canvas>(&gameObject());
    if (!scaler) return;
    // Here `ratio` is a switch, not the aspect: 1 matches height, 0 matches width. An exact 16:9
    // screen falls on the height side.
    ratio = AspectOverDesign(baseWidth, baseHeight) >= 1.0f ? 1.0f : 0.0f;
    scaler->matchWidthOrHeight = ratio;
}

void ObjScaler::Awake() {
    ratio = AspectOverDesign(baseWidth, baseHeight);
    // Replaces the object's own local scale, so a size meant to survive belongs in `currentScale`.
    transform().SetLocalScale(ratio * currentScale);
}

void HelperDev::CanvasScaler::Awake() {
    ratio = AspectOverDesign(baseWidth, baseHeight);
    ratioChild = 1.0f / ratio;
    // The distance between the ratio and its inverse, which `match` scales in Update. For a ratio
    // of 1.33 it is 1.33 - 0.75 = 0.58.
    step = std::abs(ratio - ratioChild);
    transform().SetLocalScale(ratio * currentScale);
}

void HelperDev::CanvasScaler::Update() {
    // Children are rescaled only when `match` changes; at 0 or below they keep the scale they
    // have.
    if (!(match > 0.0f) || match == oldMatch) return;
    oldMatch = match;
    // With a ratio of 1.33, a match of 1 gives k = 0.75, which cancels the parent's scale (1.33 *
    // 0.75 = 1). A match of 0.5 gives 1.04, clamped to 1.
    const float k = std::clamp(ratio - step * match, 0.0f, 1.0f);
    for (size_t i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i).SetLocalScale(currentScale * k);
}

// ---- render order -----------------------------------------------------------------------------

void LayerSorter::Awake() {
    _renderer = Helper::Cast<lk::Renderer>(&gameObject());
}

void LayerSorter::Start() {
    UpdateSortOrder();
    // The order has just been set once; disabling the component stops the timed updates.
    if (_runOnlyOnce) SetEnabled(false);
}

void LayerSorter::LateUpdate() {
    // Starts at 0, so the first call sorts at once. Each later wait is the full
    // `_updateFrequency`, with no overshoot carried over.
    _timeLeft -= lk::Time::deltaTime();
    if (_timeLeft > 0.0f) return;
    _timeLeft = _updateFrequency;
    UpdateSortOrder();
}

void LayerSorter::UpdateSortOrder() {
    if (!_renderer) return;
    glm::vec3 point = transform().position();
    // The pivot needs no bounds. The four edge choices start from the centre and move by half the
    // size along one axis, Right being the default case.
    if (_sortingSelector != SortingOrigin::Pivot) {
        const lk::Bounds b = _renderer->bounds();
        const glm::vec3 c = b.center(), h = b.extents();
        switch (_sortingSelector) {
            case SortingOrigin::Bottom:
                point = c - glm::vec3(0, h.y, 0);
                break;
            case SortingOrigin::Top:
                point = c + glm::vec3(0, h.y, 0);
                break;
            case SortingOrigin::Left:
                point = c - glm::vec3(h.x, 0, 0);
                break;
            default:
                point = c + glm::vec3(h.x, 0, 0);
                break;
        }
    }
    const float v = _sortingAxis == SortingAxis::Y ? point.y : point.x;
    // The cast drops the fraction towards zero: origin 2, y 3.7, precision 1 and offset 0 give
    // -1.7, so -1. A precision of 0.1 gives -35, so smaller values separate objects that lie
    // closer together. It is a divisor and must not be 0.
    const int order = static_cast<int>(static_cast<float>(_originOrder) - v / _precision +
                                       static_cast<float>(_offset));
    _renderer->sortingOrder = order;
    if (isCanvas)
        if (lk::ui::Canvas* c = canvas.get()) c->sortingOrder = order;
}

// ---- masked image -------------------------------------------------------------------------------

lk::ui::UiMaterial LayerMaskProccess::GetModifiedMaterial(const lk::ui::UiMaterial& base) const {
    constexpr int kStencilCompNotEqual = 6;  // the "_StencilComp" value of not-equal
    // Works on a copy, so apart from the comparison the base material's settings carry over and
    // the base itself stays unchanged.
    lk::ui::UiMaterial material = base;
    material.stencilComp = static_cast<lk::StencilCompare>(kStencilCompNotEqual);
    return material;
}
