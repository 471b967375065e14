/*
 * Turns the body's place in the maze into a fraction of the maze's size along x and z, and scales
 * the minimap's far corner by it. SetData supplies the four references and switches the tracking
 * on; FixedUpdate skips the step while one of them is missing.
 */
#include "interface/Minimap.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Minimap) {
    type.Field("playerInMap", &Minimap::playerInMap);
    type.Field("map2dEnd", &Minimap::map2dEnd);
    type.Field("map3dParent", &Minimap::map3dParent);
    type.Field("map3dEnd", &Minimap::map3dEnd);
    type.Field("normalized", &Minimap::normalized);
    type.Field("mapped", &Minimap::mapped);
    type.Field("IsRun", &Minimap::IsRun);
}

void Minimap::SetData(lk::Ref<lk::ui::RectTransform> point, lk::Ref<lk::ui::RectTransform> end2D,
                      lk::Ref<lk::Transform> parent, lk::Ref<lk::Transform> end) {
    playerInMap = point;
    map2dEnd = end2D;
    map3dParent = parent;
    map3dEnd = end;
    IsRun = true;
}

void Minimap::FixedUpdate() {
    if (!IsRun) return;
    lk::ui::RectTransform* marker = playerInMap.get();
    const lk::ui::RectTransform* end2D = map2dEnd.get();
    const lk::Transform* origin = map3dParent.get();
    const lk::Transform* end = map3dEnd.get();
    if (!marker || !end2D || !origin || !end) return;
    // p is local to the origin corner while span is measured along world axes, so the two match
    // when that corner is neither rotated nor scaled.
    const glm::vec3 p = origin->InverseTransformPoint(transform().position());
    const glm::vec3 span = end->position() - origin->position();
    if (span.x == 0.f || span.z == 0.f) return;  // a flat maze box has no map
    // In a maze 40 by 20, a body at (10, 15) gives 0.25 and 0.75; with the minimap's far corner at
    // (200, 100) the marker lands at (50, 75). Nothing is clamped, so a body outside the maze puts
    // the marker outside the map.
    const float nx = p.x / span.x, nz = p.z / span.z;
    normalized = {nx, nz, nz};
    mapped = Multiply(normalized, glm::vec3(end2D->anchoredPosition, 0.f));
    marker->anchoredPosition = {mapped.x, mapped.y};
}
