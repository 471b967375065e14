#pragma once
// Small components that adapt the picture to the screen and the scene: the pulsing glow on
// interactables, the three aspect-ratio scalers against the 1280 x 720 design size, the
// render-order sorter, and the image drawn only outside its mask. Each acts on its own object.
#include <glm/vec3.hpp>

#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

// The screen's aspect ratio over the design's: (baseHeight / height) / (baseWidth / width),
// 1 on a 16:9 screen, above 1 on wider ones.
float AspectOverDesign(float baseWidth, float baseHeight);

// The outline's inner glow pulses 0 -> 1 -> 0 (about 2 s), after a random 0..0.5 s wait each
// time, so neighbours pulse out of step.
class InterGlow : public lk::Component {
public:
    lk::Ref<lk::Outline> highlightEffect;

    void Awake() override;
    void Start() override;
    void RunGlow();  // for scene use: an endless 1.5 s tween of the glow to 1 and back

private:
    lk::Sequence Pulse();
};

// Wider screens match the canvas to height, narrower ones to width.
class ScalerUI : public lk::Component {
public:
    float baseWidth = 1280, baseHeight = 720;
    lk::Ref<lk::ui::Canvas> scaler;
    float ratio = 0;
    void Awake() override;
};

// The object's scale is `currentScale` times the aspect ratio over the design's.
class ObjScaler : public lk::Component {
public:
    float baseWidth = 1280, baseHeight = 720;
    float ratio = 0;
    glm::vec3 currentScale{1.0f};
    void Awake() override;
};

namespace HelperDev {

// Scales its object by the aspect ratio and, while `match` is above 0, its direct children by
// clamp(ratio - |ratio - 1 / ratio| * match, 0, 1).
class CanvasScaler : public lk::Component {
public:
    float baseWidth = 1280, baseHeight = 720;
    glm::vec3 currentScale{1.0f};
    float match = 0;
    float ratio = 0, ratioChild = 0, step = 0, oldMatch = 0;
    void Awake() override;
    void Update() override;
};

}  // namespace HelperDev

enum class SortingOrigin { Pivot, Bottom, Top, Left, Right };
enum class SortingAxis { X, Y };

// Lower objects (smaller y, or x) draw over higher ones: the renderer's sorting order follows
// the chosen point of its bounds every `_updateFrequency` seconds.
class LayerSorter : public lk::Component {
public:
    int _originOrder = 2;
    float _precision = 1;
    int _offset = 0;
    bool _runOnlyOnce = false;
    SortingOrigin _sortingSelector = SortingOrigin::Pivot;
    SortingAxis _sortingAxis = SortingAxis::Y;
    float _updateFrequency = 0.1f;
    bool isCanvas = false;
    lk::Ref<lk::ui::Canvas> canvas;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void UpdateSortOrder();

private:
    lk::Ref<lk::Renderer> _renderer;
    float _timeLeft = 0;
};

// An image drawn only where its mask is not (a child of an object with a ui::Mask): a dark veil
// with a hole cut where the mask's shape is. Its material is the image's own with the stencil
// comparison "_StencilComp" set to 6, not-equal. Outside every mask it draws nothing.
class LayerMaskProccess : public lk::ui::Image {
public:
    lk::ui::UiMaterial GetModifiedMaterial(const lk::ui::UiMaterial& base) const override;
};
