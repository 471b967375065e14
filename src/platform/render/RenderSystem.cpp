/*
 * Gathers a world's enabled components into one RenderFrame and passes it to the sink. LateUpdate
 * steps the camera blend beforehand, so the view that is copied is already the blended one.
 * BuildFrame settles the camera early because the culling frustum comes from it, and collects
 * renderers before outlines because an outline refers to its item by index.
 */
#include "platform/render/RenderSystem.h"

#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/CameraBlender.h"
#include "platform/render/CameraMath.h"
#include "platform/render/EnabledSet.h"
#include "platform/render/Light.h"
#include "platform/render/NightVision.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"

namespace lk {

void RenderSystem::LateUpdate(float delta) {
    // Only the main camera's blender drives the view; others would fight over it.
    Camera* camera = Camera::MainIn(world_);
    if (!camera) return;
    if (CameraBlender* blender = camera->GetComponent<CameraBlender>();
        blender && blender->isActiveAndEnabled()) {
        blender->Step(delta);
    }
}

void RenderSystem::Render() {
    // With no sink set the frame is not even built, so a headless world skips this work.
    if (sink_) sink_(BuildFrame());
}

RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame frame;
    frame.time = static_cast<float>(world_->time().unscaledTime);
    frame.camera.viewport = Screen::size();
    // This replaces the whole CameraView, viewport included; the Screen size set above remains
    // only when there is no main camera.
    if (const Camera* camera = Camera::MainIn(world_)) frame.camera = camera->view();

    if (const RenderSettings* settings = RenderSettings::Current(world_)) {
        frame.clearColor = settings->backgroundColor;
        frame.ambient = settings->ambientColor;
        frame.fog = {settings->fog, settings->fogColor, settings->fogStartDistance,
                     settings->fogEndDistance};
    }

    // RenderFrame starts out with a default main light, so this is cleared to leave a scene
    // without a directional light unlit by one.
    frame.hasMainLight = false;
    for (const Light* light : EnabledSet<Light>::In(world_)) {
        if (light->type == LightType::Directional) {
            // The first directional light in the set becomes the main light; further ones are
            // dropped, not added to the local lights.
            if (!frame.hasMainLight) {
                frame.mainLight = light->data();
                frame.hasMainLight = true;
            }
        } else {
            frame.lights.push_back(light->data());
        }
    }

    // Only what the camera may see goes into the frame: most of a large map lies out of view.
    const Frustum frustum = ViewFrustum(frame.camera);
    std::unordered_map<const Renderer*, uint32_t> itemOf;
    for (const Renderer* renderer : EnabledSet<Renderer>::In(world_)) {
        DrawItem item = renderer->MakeDrawItem();
        // The extent of text depends on its string, so the renderer measures it; other meshes take
        // their primitive's fixed box through the matrix the item is drawn with.
        const Bounds bounds = item.mesh == MeshKind::Text
                                  ? renderer->bounds()
                                  : TransformBounds(PrimitiveBounds(item.mesh), item.model);
        if (!frustum.Intersects(bounds)) continue;
        // Taken before the push, the count is the index the item is about to get: with 3 items in
        // the list, the new one is item 3.
        itemOf[renderer] = static_cast<uint32_t>(frame.items.size());
        frame.items.push_back(std::move(item));
    }
    for (const Outline* outline : EnabledSet<Outline>::In(world_)) {
        for (const Renderer* r : outline->gameObject().GetComponentsInChildren<Renderer>()) {
            // Culled renderers are missing from the map too, so an outline never points at an item
            // left out of the frame.
            auto it = itemOf.find(r);
            if (it == itemOf.end()) continue;  // switched off
            frame.effects.outlines.push_back({it->second, outline->color, outline->innerGlow});
        }
    }
    for (const ParticleSystem* system : EnabledSet<ParticleSystem>::In(world_))
        system->AppendQuads(frame.particles);
    frame.effects.nightVision = NightVision::AnyOn(world_);
    if (overlay_) overlay_(frame.overlay);
    return frame;
}

}  // namespace lk
