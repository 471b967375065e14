/*
 * Carries out the map's story steps by switching, moving and retagging the objects it references.
 * Entries are looked up by index and tested before use, so one that is absent skips its own part
 * and the rest goes on. SetGameMap1 hands the map's references to the loader, game controller and
 * probe, which the other steps do not do. Progress lives in CountVoLang and in the active flags of
 * Stairs; the chase alone is spread over time.
 */
#include "levels/maps/Map1.h"

#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/SaveGame.h"
#include "levels/maps/DayDienMap1.h"
#include "platform/core/EntryAt.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"

namespace {

// One value serves all connected wires, while their rotation and scale come from per-wire lists.
constexpr float kConnectedChildDepth = 0.121813f;  // the stretch child of a connected wire

void Switch(std::vector<lk::Ref<lk::GameObject>>& objects, int index, bool on, const char* what) {
    if (lk::GameObject* object = lk::EntryAt(objects, index, what)) object->SetActive(on);
}

ProccessSheriff* Chim(std::vector<lk::Ref<ProccessSheriff>>& chims, int index) {
    return lk::EntryAt(chims, index, "Map1.Chims");
}

lk::Ref<lk::WaypointPath> Path(std::vector<lk::Ref<lk::WaypointPath>>& paths, int index) {
    return lk::Ref<lk::WaypointPath>(lk::EntryAt(paths, index, "Map1.paths"));
}

}  // namespace

void Map1::SetGameMap1() {
    if (SaveGame* save = SaveGame::instance.get()) save->ResumeObjects = SetGames;
    if (GameController* game = GameController::ins.get()) {
        game->SetMapCameras(Cameras);
        game->pins = pins;
        // The wire drag sits beside this component; the probe hands it the tapped wires.
        if (::ProccessRayCast* probe = game->ProccessRayCast.get())
            probe->dayDienMap1 = GetComponent<DayDienMap1>();
    }
}

void Map1::SetChimMove() {
    if (::OpenDoor* inner = lk::EntryAt(openDoor, 0, "Map1.openDoor")) inner->SetAniDoor(1);
    // Exactly entries 0 and 1 are started, even if the list is longer.
    for (int i = 0; i < 2; ++i)
        if (ProccessSheriff* chim = Chim(Chims, i)) chim->StartMove();
}

void Map1::SetBtnOpenMap1() {
    // Button 1 is skipped because the wiring does not arm it.
    for (int i : {0, 2})
        if (Btn_OpenDoor* button = lk::EntryAt(btnOpenDoor, i, "Map1.btnOpenDoor"))
            button->SetLock();
}

void Map1::SetGetEgg() {
    if (lk::GameObject* follow = SetPlayer2.get()) follow->SetActive(true);
    if (::ChimCon* bird = chimCon.get()) bird->SetPaueJump();
}

// Counted from the call, the bird jumps at 0.5 s, the demon bird appears at 4 s, pursuer 1 changes
// path at 6 s, the box and pursuer 0 follow at 8 s, and the demon bird moves off at 12 s.
// References are read after each wait, so one cleared meanwhile is skipped.
lk::Sequence Map1::SetChimJump() {
    co_await lk::Wait(0.5f);
    if (::ChimCon* bird = chimCon.get()) bird->SetJumpThungPhy();
    co_await lk::Wait(3.5f);
    if (::ChimQuy* demon = ChimQuy.get()) demon->gameObject().SetActive(true);
    const DataController* data = DataController::ins.get();
    // With fewer than three eggs, or no DataController, the sequence stops at 4 s with the demon
    // bird already active and the pursuers on their old paths.
    if (!data || data->eggs < 3) co_return;  // the demon bird lands on the player
    co_await lk::Wait(2.f);
    if (ProccessSheriff* chim = Chim(Chims, 1)) chim->ChangePath(Path(paths, 2), 3, 10, 0);
    co_await lk::Wait(2.f);
    SetBoxRungGame(0);
    if (ProccessSheriff* chim = Chim(Chims, 0)) chim->ChangePath(Path(paths, 4), 3, 10, 0);
    co_await lk::Wait(4.f);
    if (::ChimQuy* demon = ChimQuy.get()) demon->SetMove();
}

void Map1::SetBoxRungGame(int index) {
    Switch(BoxRunGames, index, true, "Map1.BoxRunGames");
}

void Map1::SetTagBangDien() {
    if (lk::GameObject* panel = BangDien.get())
        panel->SetLayer(lk::Layers::NameToLayer(ConstName::DefaultLayer));
}

// id is a count, not an index: 2 poses wires 0 and 1, and 0 does nothing. The poses are absolute
// values, so a later call with a larger id leaves the earlier wires in the same pose.
void Map1::ConnectX2(int id) {
    for (int i = 0; i < id; ++i) {
        lk::GameObject* object = lk::EntryAt(DayDiens, i, "Map1.DayDiens");
        if (!object) continue;
        if (const glm::vec3* turn = lk::EntryAt(RotationDay, i, "Map1.RotationDay"))
            object->transform().SetLocalEulerAngles(*turn);
        if (const glm::vec3* scale = lk::EntryAt(ScaleDays, i, "Map1.ScaleDays"))
            object->transform().SetLocalScale(*scale);
        if (lk::Transform* stretch = lk::EntryAt(DayChils, i, "Map1.DayChils"))
            stretch->SetLocalScale({1.f, 1.f, kConnectedChildDepth});
        // Replaces the tag by which a tapped wire is taken, so a connected wire is not dragged
        // again.
        object->SetTag(ConstName::None);
    }
}

void Map1::SetSaveGame() {
    for (int i = 0; i < 2; ++i) {
        ProccessSheriff* chim = Chim(Chims, i);
        const lk::Transform* place = lk::EntryAt(TargetSaves, i, "Map1.TargetSaves");
        // Only the position is taken over; the pursuer keeps its own rotation.
        if (chim && place) chim->transform().SetPosition(place->position());
    }
    if (lk::GameObject* stand = VoLang.get()) stand->SetTag(ConstName::None);
}

// Hides the hint; nothing in this class shows it again.
void Map1::SetTutorial(int id) {
    Switch(Tutorials, id, false, "Map1.Tutorials");
}

// The active flag is the record of what is still unclaimed: the first active piece in list order
// is hidden and credited, so none counts twice. False means that no piece was left.
bool Map1::ClaimOne() {
    for (lk::Ref<lk::GameObject>& piece : Stairs) {
        lk::GameObject* object = piece.get();
        if (!object || !object->activeSelf()) continue;
        object->SetActive(false);
        if (DataController* data = DataController::ins.get()) data->SetManhCauThangIndex();
        return true;
    }
    return false;
}

void Map1::ClaimX1() {
    ClaimOne();
}

void Map1::ClaimAll() {
    // Ends because each successful claim hides one more piece. With two of three pieces active,
    // two calls credit a piece and the third returns false.
    while (ClaimOne()) {
    }
}

void Map1::SetVoLang() {
    CountVoLang += 1;
    // Equality rather than at least two, so a further mounted wheel does not switch the station on
    // again.
    if (CountVoLang == 2)
        if (lk::GameObject* station = VoLangSet.get()) station->SetActive(true);
}

// Both arguments are outputs and are overwritten; doors takes the length of DoorVolangs, whatever
// size the caller gave it.
void Map1::SetVoLang(lk::Ref<lk::Transform>& wheel,
                     std::vector<lk::Ref<lk::Transform>>& doors) const {
    wheel = VoLangRotation;
    doors = DoorVolangs;
}

// Switches the wall off; the stair calls this with 0 once its last step is fixed.
void Map1::SetWall(int id) {
    Switch(walls, id, false, "Map1.walls");
}

LK_REGISTER_COMPONENT(Map1) {
    type.Field("SetGames", &Map1::SetGames);
    type.Field("Cameras", &Map1::Cameras);
    type.Field("pins", &Map1::pins);
    type.Field("btnOpenDoor", &Map1::btnOpenDoor);
    type.Field("openDoor", &Map1::openDoor);
    type.Field("targetFinishMap1", &Map1::targetFinishMap1);
    type.Field("VoLang", &Map1::VoLang);
    type.Field("Chims", &Map1::Chims);
    type.Field("paths", &Map1::paths);
    type.Field("TargetStart", &Map1::TargetStart);
    type.Field("ChimQuy", &Map1::ChimQuy);
    type.Field("Elevator", &Map1::Elevator);
    type.Field("chimCon", &Map1::chimCon);
    type.Field("SetPlayer2", &Map1::SetPlayer2);
    type.Field("BoxRunGames", &Map1::BoxRunGames);
    type.Field("QuyLook", &Map1::QuyLook);
    type.Field("DuskoFly", &Map1::DuskoFly);
    type.Field("BangDien", &Map1::BangDien);
    type.Field("DayDiens", &Map1::DayDiens);
    type.Field("DayChils", &Map1::DayChils);
    type.Field("RotationDay", &Map1::RotationDay);
    type.Field("ScaleDays", &Map1::ScaleDays);
    type.Field("TargetSaves", &Map1::TargetSaves);
    type.Field("Tutorials", &Map1::Tutorials);
    type.Field("rend", &Map1::rend);
    type.Field("VoLangSet", &Map1::VoLangSet);
    type.Field("Stairs", &Map1::Stairs);
    type.Field("CountVoLang", &Map1::CountVoLang);
    type.Field("walls", &Map1::walls);
    type.Field("setThang", &Map1::setThang);
    type.Field("DoorVolangs", &Map1::DoorVolangs);
    type.Field("VoLangRotation", &Map1::VoLangRotation);
    type.Method("SetGameMap1", &Map1::SetGameMap1);
    type.Method("SetChimMove", &Map1::SetChimMove);
    type.Method("SetBtnOpenMap1", &Map1::SetBtnOpenMap1);
    type.Method("SetGetEgg", &Map1::SetGetEgg);
    type.Method("SetChimJump", &Map1::SetChimJump);
    type.Method("SetBoxRungGame", &Map1::SetBoxRungGame);
    type.Method("SetTagBangDien", &Map1::SetTagBangDien);
    type.Method("ConnectX2", &Map1::ConnectX2);
    type.Method("SetSaveGame", &Map1::SetSaveGame);
    type.Method("SetTutorial", &Map1::SetTutorial);
    type.Method("ClaimX1", &Map1::ClaimX1);
    type.Method("ClaimAll", &Map1::ClaimAll);
    // The name is overloaded, so the cast is needed to pick the counting version; the one with
    // output arguments is not registered.
    type.Method("SetVoLang", static_cast<void (Map1::*)()>(&Map1::SetVoLang));
    type.Method("SetWall", &Map1::SetWall);
}
