/*
 * Connects the maze's trackers to the HUD minimap and sets its pursuers running.
 * GetDataFromMapMain stores the references it is handed and then starts the delayed setup, which
 * reads them back from the fields. RunKagarus works independently of the minimap, and
 * SetSavePoint12 builds on it.
 */
#include "levels/maps/Map2Mini3.h"

#include "core/GameController.h"
#include "interface/UiManager.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Map2Mini3) {
    type.Field("Kagarus", &Map2Mini3::Kagarus);
    type.Field("Maps", &Map2Mini3::Maps);
    type.Field("Light", &Map2Mini3::Light);
    type.Field("playerInMap", &Map2Mini3::playerInMap);
    type.Field("End2D", &Map2Mini3::End2D);
    type.Field("map3dParent", &Map2Mini3::map3dParent);
    type.Field("map3dEnd", &Map2Mini3::map3dEnd);
    type.Method("SetSavePoint12", &Map2Mini3::SetSavePoint12);
    type.Method("RunKagarus", &Map2Mini3::RunKagarus);
}

void Map2Mini3::GetDataFromMapMain(const std::vector<lk::Ref<lk::ui::RectTransform>>& playerInMaps,
                                   lk::Ref<lk::ui::RectTransform> end2D,
                                   lk::Ref<lk::Transform> parent, lk::Ref<lk::Transform> end) {
    // The fields must be filled before the sequence starts, since StartMinimap takes no arguments
    // and works from them.
    playerInMap = playerInMaps;
    End2D = end2D;
    map3dParent = parent;
    map3dEnd = end;
    StartSequence(StartMinimap());
}

lk::Sequence Map2Mini3::StartMinimap() {
    co_await lk::Wait(0.5f);
    const GameController* game = GameController::ins.get();
    // Only an empty slot 0 is filled; a tracker already set in the scene is kept.
    if (!Maps.empty() && !Maps[0] && game) Maps[0] = game->miniMapPlayer;
    for (size_t i = 0; i < Maps.size(); ++i) {
        Minimap* tracker = Maps[i].get();
        // A tracker without its marker would draw nothing; the warning names the missing slot.
        lk::ui::RectTransform* marker = lk::EntryAt(playerInMap, i, "Map2Mini3.playerInMap");
        // Marker i must exist for tracker i, while End2D and the two map transforms are shared by
        // all trackers.
        if (tracker && marker) tracker->SetData(marker, End2D, map3dParent, map3dEnd);
    }
}

void Map2Mini3::SetSavePoint12() {
    RunKagarus();
    if (lk::GameObject* lamp = Light.get()) lamp->SetActive(false);
}

void Map2Mini3::RunKagarus() {
    for (const lk::Ref<KagaruController>& kagaru : Kagarus)
        if (KagaruController* pursuer = kagaru.get()) pursuer->SetRun();
    if (UiManager* ui = UiManager::ins.get()) ui->SetSprite();
}
