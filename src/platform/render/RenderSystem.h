#pragma once
// The render system of a world: after LateUpdate it moves the main camera (CameraBlender), and
// at Render it builds the RenderFrame of what is switched on and hands it to the frame sink,
// when one is set (the window build's renderer). Headless worlds add it too: the camera blend
// decides where the view probe looks.
#include <functional>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/runtime/System.h"

namespace lk {

class World;

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world) : world_(&world) {}

    using FrameSink = std::function<void(const RenderFrame&)>;
    using OverlaySource = std::function<void(std::vector<OverlayItem>&)>;
    void SetFrameSink(FrameSink sink) { sink_ = std::move(sink); }
    // The HUD adds its overlay items to each frame through this.
    void SetOverlaySource(OverlaySource source) { overlay_ = std::move(source); }

    void LateUpdate(float delta) override;
    void Render() override;

    // The frame of the world as it is now: the main camera's view, the enabled lights and
    // renderers on active objects, the effects and the overlay.
    RenderFrame BuildFrame() const;

private:
    World* world_;
    FrameSink sink_;
    OverlaySource overlay_;
};

}  // namespace lk
