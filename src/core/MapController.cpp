/*
 * Maps reach the registry by two routes: the checkpoint loader passes in a template it has just
 * built, and Start sweeps the direct children for maps placed in the scene. Both end in a SetMap
 * overload, which stores the reference before it runs whatever setup that kind of map has.
 */
#include "core/MapController.h"

#include "core/Pref.h"
#include "platform/scene/Reflection.h"

namespace {
constexpr int kMazeLampTaken = 12;  // the checkpoint of the maze with its pursuers released
}

void MapController::Awake() {
    Ins = this;
}

namespace {
template <class M>
void RegisterPlaced(MapController& maps, lk::GameObject& child, const lk::Ref<M>& registered) {
    // A child without an M gives null and is passed over. The identity test keeps an already
    // registered map from running its setup twice.
    if (M* map = child.GetComponent<M>(); map && map != registered.get()) maps.SetMap(*map);
}
}  // namespace

void MapController::Start() {
    for (const std::unique_ptr<lk::GameObject>& child : gameObject().children()) {
        RegisterPlaced(*this, *child, Map1);
        RegisterPlaced(*this, *child, Map2);
        RegisterPlaced(*this, *child, Mini1);
        RegisterPlaced(*this, *child, Mini2);
        RegisterPlaced(*this, *child, Mini3);
        RegisterPlaced(*this, *child, Mini4);
    }
}

void MapController::SetMap(::Map1& map) {
    Map1 = &map;
    map.SetGameMap1();
}

void MapController::SetMap(::Map2& map) {
    Map2 = &map;
    map.SetGameMap1();
}

void MapController::SetMap(Map2Mini1& map) {
    Mini1 = &map;
    map.SetGameMap1();
}

void MapController::SetMap(Map2Mini2& map) {
    Mini2 = &map;
}

void MapController::SetMap(Map2Mini3& map) {
    Mini3 = &map;
    map.GetDataFromMapMain(playerInMap, End2D, map3dParent, map3dEnd);
    // LoadSave stores the checkpoint before it builds the maze, so this reads the point being
    // loaded. Checkpoint 10 builds the same maze and skips this step.
    if (Pref::GetPointSave() == kMazeLampTaken) map.SetSavePoint12();
}

void MapController::SetMap(Map2Mini4& map) {
    Mini4 = &map;
    map.SetMapGame();
}

LK_REGISTER_COMPONENT(MapController) {
    type.Field("Map1", &MapController::Map1);
    type.Field("Map2", &MapController::Map2);
    type.Field("Mini1", &MapController::Mini1);
    type.Field("Mini2", &MapController::Mini2);
    type.Field("Mini3", &MapController::Mini3);
    type.Field("Mini4", &MapController::Mini4);
    type.Field("playerInMap", &MapController::playerInMap);
    type.Field("End2D", &MapController::End2D);
    type.Field("map3dParent", &MapController::map3dParent);
    type.Field("map3dEnd", &MapController::map3dEnd);
}
