/*
 * LoadSave turns the stored checkpoint into a playable scene: it settles the point, places the
 * player, looks up the template names, then builds the maps and restores progress case by case.
 * The map is built first in each case, because later steps find it through MapController. The
 * other controllers are reached through their shared instances, and a step whose controller is
 * absent is skipped.
 */
#include "core/SaveGame.h"

#include "core/DataController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/core/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/scene/Reflection.h"
#include "player/EventUi.h"
#include "player/drone/SetAniDrone.h"

namespace {

// Headings and far planes of SavePoint3.
constexpr float kHubHeading = 90.f, kSlopeHeading = 90.f, kMiniHeading = 0.f;
constexpr float kHubFar = 200.f, kSlopeFar = 150.f, kMiniFar = 200.f;

}  // namespace

void SaveGame::Awake() {
    instance = this;
}

// CheckSave 1 selects the saved point, any other value the chapter point. Both ends of the range
// are valid: 0 and 12 pass, -1 and 13 are logged and become 0.
int SaveGame::StoredPoint() const {
    const int point =
        Pref::GetCheckSave() == 1 ? Pref::GetPointSave() : Pref::GetPointLoadChapter();
    if (point >= 0 && point <= kLastPoint) return point;
    // A store that names no checkpoint would otherwise build an empty scene with nowhere to go.
    lk::Log::Error("SaveGame: stored checkpoint " + std::to_string(point) +
                   " is not one of 0 to 12; the game starts at checkpoint 0");
    return 0;
}

// The ranges are tested upwards, so 5 fails the first test and takes the Map2 pair. A point above
// 12 matches no branch and leaves both names as they were.
void SaveGame::GetMap(int point, std::string& map, std::string& mapNew) {
    if (point <= 2) {
        map = "Maps/Map1";
        mapNew = "Maps/Map1New";
    } else if (point <= 7) {
        map = "Maps/Map2";
        mapNew = "Maps/Map2New";
    } else if (point == 8) {
        mapNew = "Maps/Map2Mini1New";
    } else if (point == 9) {
        mapNew = "Maps/Map2Mini2New";
    } else if (point == 10 || point == 12) {
        mapNew = "Maps/Map2Mini3New";
    } else if (point == 11) {
        mapNew = "Maps/Map2Mini4New";
    }
}

void SaveGame::LoadSave() {
    const int point = StoredPoint();
    Point = point;
    // Must come before any map is built, because the registry reads this value to tell checkpoint
    // 12 from 10. It also turns a chapter start, or the fallback to 0, into the saved point.
    Pref::SetPointSave(point);

    if (lk::Transform* player = Player.get()) {
        // A list that is too short and an empty entry are treated alike: the player stays where
        // the scene has it and is still activated below.
        if (point < static_cast<int>(PointSavesPlayer.size()) && PointSavesPlayer[point])
            player->SetPosition(PointSavesPlayer[point]->position());
        else
            lk::Log::Warning("SaveGame: no start point for checkpoint " + std::to_string(point));
        player->gameObject().SetActive(true);
    }
    GetMap(point, Map, MapNew);

    DataController* data = DataController::ins.get();
    GameController* game = GameController::ins.get();
    UiManager* ui = UiManager::ins.get();
    switch (point) {
        // The one case that does not call SetSave2, so the drone controller is not restored here.
        case 0:
            BuildMap1();
            SetDronePoint(0);
            if (data) data->ResertData();
            AnalyticsSet::SetStartGame(1);
            AnalyticsSet::SetPlayGame("1_0");
            break;
        case 1:
            BuildMap1();
            SetDronePoint(1);
            if (ui) ui->SetUiMission(1);
            // Map 1 fills the resume list, so BuildMap1 has to run first. The index is inclusive:
            // 2 hides entries 0, 1 and 2.
            SetActive(2);
            SetSave2();
            SetPoin1();
            break;
        case 2:
            BuildMap1();
            SetDronePoint(5);
            if (ui) ui->SetPoinSave2();
            SetActive(8);
            SetSave2();
            // The map is looked up again after the build, since the template may have failed to
            // load and left nothing registered.
            if (MapController* maps = MapController::Ins.get(); maps && maps->Map1)
                maps->Map1->SetSaveGame();
            if (game) game->SavePoint2();
            break;
        case 3:
            BuildMap2();
            if (data) {
                // The reset comes before SetEgg, so it cannot undo the value 3 that the icon below
                // shows as 3/3.
                data->ResertData();
                data->SetEgg(3);
            }
            if (ui) ui->SetIconUi(2, "3/3", 1);
            SetDronePoint(9);
            if (game) game->SavePoint3(kHubHeading, kHubFar);
            if (::Map2* hub = MapController::Hub()) hub->StartMap2Point3();
            SetSave2();
            AnalyticsSet::SetStartGame(2);
            AnalyticsSet::SetPlayGame("2_0");
            break;
        // These four points run the same steps; within this method they differ in the player's
        // start point and in the point stored.
        case 4:
        case 5:
        case 6:
        case 7:
            BuildMap2();
            if (game) game->SavePoint3(kHubHeading, kHubFar);
            if (::Map2* hub = MapController::Hub()) hub->RunMap2();
            if (data) data->GetDataLight();
            SetSave2();
            SetDronePoint(9);
            break;
        case 8:
            BuildAndRegister<Map2Mini1>(MapNew, "Map2Mini1");
            SetSave2();
            if (game) game->SavePoint3(kSlopeHeading, kSlopeFar);
            if (data) data->GetDataLight();
            SetDronePoint(11);
            AnalyticsSet::SetPlayGame("2_1_DOC_CAO");
            break;
        case 9:
            BuildAndRegister<Map2Mini2>(MapNew, "Map2Mini2");
            // Plain Build places this copy without handing it to SetMap.
            Build(Map);
            SetDronePoint(12);
            SetSave2();
            if (data) data->GetDataLight();
            AnalyticsSet::SetPlayGame("2_2_NHAY");
            break;
        // Both points build the same maze. What is special to 12 happens in MapController::SetMap
        // during the build, and only 10 is reported to analytics.
        case 10:
        case 12:
            BuildAndRegister<Map2Mini3>(MapNew, "Map2Mini3");
            SetSave2();
            if (data) data->GetDataLight();
            SetDronePoint(10);
            if (game) game->SavePoint3(kMiniHeading, kMiniFar);
            if (point == 10) AnalyticsSet::SetPlayGame("2_3_MECUNG");
            break;
        case 11:
            BuildAndRegister<Map2Mini4>(MapNew, "Map2Mini4");
            SetSave2();
            if (data) data->GetDataLight();
            SetDronePoint(13);
            if (game) game->SavePoint3(kMiniHeading, kMiniFar);
            AnalyticsSet::SetPlayGame("2_4_DAY_CHUYEN");
            break;
    }

    // Runs after the switch, when SetDronePoint has already stored this checkpoint's index in
    // EventUi.
    if (point != 0) {
        if (EventUi* events = EventUi::instance.get()) events->SetDroneStart();
        Pref::SetFirstGet(1);
    }
    // The flag is passed on for every checkpoint, so outside the maze both minimap parts are told
    // to be off.
    const bool maze = point == 10 || point == 12;
    if (ui) ui->SetMiniMap3(maze);
    if (game) game->SetMiniMapPlayer(maze);
}

lk::GameObject* SaveGame::Build(const std::string& path) {
    const lk::GameObject* original = lk::Resources::Load(path);
    if (!original) {
        lk::Log::Error("SaveGame: map template '" + path +
                       "' does not load; the game goes on without it");
        return nullptr;
    }
    MapController* maps = MapController::Ins.get();
    // Parenting the copy to the registry puts it among the children that MapController::Start
    // sweeps. Without a registry the parent passed is null.
    return &lk::Instantiate(*original, maps ? &maps->transform() : nullptr);
}

template <class M>
void SaveGame::BuildAndRegister(const std::string& path, const char* kind) {
    lk::GameObject* built = Build(path);
    if (!built) return;
    // Only the root is searched. A copy without an M there stays in the scene but is not
    // registered.
    M* map = built->GetComponent<M>();
    if (!map) {
        lk::Log::Error("SaveGame: map template '" + path + "' has no " + kind + " on its root");
        return;
    }
    if (MapController* maps = MapController::Ins.get()) maps->SetMap(*map);
}

// The MapNew template carries the map component on its root and is registered; the Map template is
// only placed beside it.
void SaveGame::BuildMap1() {
    BuildAndRegister<::Map1>(MapNew, "Map1");
    Build(Map);
}

void SaveGame::BuildMap2() {
    BuildAndRegister<::Map2>(MapNew, "Map2");
    Build(Map);
}

void SaveGame::SetDronePoint(int point) {
    if (EventUi* events = EventUi::instance.get()) events->AddressPlayer = point;
}

void SaveGame::SetActive(int index) {
    // The shorter limit wins: index 8 with five entries hides those five and stops, and a negative
    // index hides nothing.
    for (int i = 0; i <= index && i < static_cast<int>(ResumeObjects.size()); ++i)
        if (lk::GameObject* object = ResumeObjects[i].get()) object->SetActive(false);
}

// Three objects hold a part of this state, and each is checked on its own so that a missing one
// does not hold back the others.
void SaveGame::SetSave2() {
    if (GameController* game = GameController::ins.get()) game->SetControllerDrone();
    if (SetAniDrone* drone = SetAniDrone::instance.get()) drone->setAni();
    if (UiManager* ui = UiManager::ins.get()) ui->CheckControllerDrone(true);
}

void SaveGame::SetPoin1() {
    const MapController* maps = MapController::Ins.get();
    const ::Map1* map = maps ? maps->Map1.get() : nullptr;
    // The size is tested before element 1 is read, so a list with one button ends in the warning
    // instead of an access past its end.
    if (!map || map->btnOpenDoor.size() < 2 || !map->btnOpenDoor[1]) {
        lk::Log::Warning("SaveGame: map 1 has no door button 1 to restore");
        return;
    }
    map->btnOpenDoor[1]->SetOpen();
}

LK_REGISTER_COMPONENT(SaveGame) {
    type.Field("Point", &SaveGame::Point);
    type.Field("Player", &SaveGame::Player);
    type.Field("PointSavesPlayer", &SaveGame::PointSavesPlayer);
    type.Field("ResumeObjects", &SaveGame::ResumeObjects);
    type.Field("Map", &SaveGame::Map);
    type.Field("MapNew", &SaveGame::MapNew);
    type.Method("LoadSave", &SaveGame::LoadSave);
    type.Method("SetActive", &SaveGame::SetActive);
    type.Method("SetSave2", &SaveGame::SetSave2);
    type.Method("SetPoin1", &SaveGame::SetPoin1);
}
