#include "levels/maps/Map2Mini3.h"

#include "platform/scene/Reflection.h"

void Map2Mini3::GetDataFromMapMain(const std::vector<lk::Ref<lk::ui::RectTransform>>& playerInMaps,
                                   lk::Ref<lk::ui::RectTransform> end2D,
                                   lk::Ref<lk::Transform> parent, lk::Ref<lk::Transform> end) {
    playerInMap = playerInMaps;
    End2D = end2D;
    map3dParent = parent;
    map3dEnd = end;
}

void Map2Mini3::SetSavePoint12() {
    if (lk::GameObject* lamp = Light.get()) lamp->SetActive(false);
}

LK_REGISTER_COMPONENT(Map2Mini3) {
    type.Field("Light", &Map2Mini3::Light);
    type.Field("playerInMap", &Map2Mini3::playerInMap);
    type.Field("End2D", &Map2Mini3::End2D);
    type.Field("map3dParent", &Map2Mini3::map3dParent);
    type.Field("map3dEnd", &Map2Mini3::map3dEnd);
    type.Method("SetSavePoint12", &Map2Mini3::SetSavePoint12);
}
