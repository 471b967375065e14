/*
 * Plays out the hammer repair as a coroutine: each DongThang call is one strike, its index
 * choosing hit, break or miss. IdThang is the progress they share; a hit alone moves it on, and it
 * picks both the step to move and the first loose piece to show or hide. Exit opens or closes
 * repair mode, and DongThang calls it when the stair is finished, a piece breaks or the pieces run
 * out.
 */
#include "levels/Stair.h"
#include "levels/maps/Map1.h"

#include <algorithm>

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "interface/UiManager.h"
#include "interface/WheelLucky.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(SetThang) {
    type.Field("Bua", &SetThang::Bua);
    type.Field("BuaDap", &SetThang::BuaDap);
    type.Field("BacThangs", &SetThang::BacThangs);
    type.Field("Thangs", &SetThang::Thangs);
    type.Field("Thang", &SetThang::Thang);
    type.Field("wheel", &SetThang::wheel);
    type.Field("CollThang", &SetThang::CollThang);
    type.Field("IdThang", &SetThang::IdThang);
    type.Method("Exit", &SetThang::Exit);
    type.Method("SetBuaAni", &SetThang::SetBuaAni);
}

namespace {
// The index follows the outcome: 0 miss, 1 hit, 2 break. A shorter sound list leaves the strike
// silent.
void PlayStrike(size_t index) {
    AudioManagers* audio = AudioManagers::Ins.get();
    if (audio && index < audio->TiengGo.size()) audio->SetSfx(audio->TiengGo[index], 1);
}
// Uses up a stair piece; whether pieces remain.
bool UsePiece() {
    // Without a DataController this is false, so a hit then closes repair mode as if the last
    // piece were spent.
    DataController* data = DataController::ins.get();
    return data && data->SetManhCauThang();
}
void LeaveRepair(SetThang& stair) {
    if (GameController* game = GameController::ins.get()) game->SetDapThang(false);
    stair.Exit(false);
}
}  // namespace

void SetThang::OnEnable() {
    if (GameController* game = GameController::ins.get())
        if (game->WheelLucky) wheel = game->WheelLucky;
}

void SetThang::ShowPieces(bool shown, int count) {
    // Starts at IdThang, so steps already repaired keep their pieces as they are. With IdThang 2,
    // five steps, five pieces and count 2, entries 2 and 3 change.
    const int last = std::min(Steps(), static_cast<int>(Thangs.size()));
    for (int i = IdThang; i < last && i < IdThang + count; ++i)
        if (lk::GameObject* piece = Thangs[i].get()) piece->SetActive(shown);
}

void SetThang::Exit(bool status) {
    if (lk::Transform* hammer = BuaDap.get()) hammer->gameObject().SetActive(status);
    if (status) {
        const DataController* data = DataController::ins.get();
        ShowPieces(true, data ? data->ManhCauThang : 0);
        return;
    }
    // Steps() as the count reaches the end from any IdThang, however many pieces were shown on
    // entry.
    ShowPieces(false, Steps());
    if (UiManager* ui = UiManager::ins.get()) ui->SetLucKyWheel(false);
}

void SetThang::SetBuaAni(int status) {
    if (lk::Animator* hammer = Bua.get()) hammer->SetInteger(ConstName::Status, status);
}

lk::Sequence SetThang::DongThang(int index) {
    SetBuaAni(index);
    // Also protects the unchecked index below, including for a stair with no steps.
    if (IdThang >= Steps()) co_return;  // repaired already
    lk::Transform* step = BacThangs[IdThang].get();
    if (index == 2) {
        PlayStrike(1);
        co_await lk::Wait(0.2f);
        // The step dips to local y 0.02 and returns to its local origin. Each tween takes 0.1 s
        // and the wait between them 0.2 s, so the first is over before the second starts.
        if (step) lk::Tweens::LocalMove(*step, glm::vec3(0, 0.02f, 0), 0.1f);
        co_await lk::Wait(0.2f);
        if (step) lk::Tweens::LocalMove(*step, glm::vec3(0.f), 0.1f);
        // Moved on before Exit can run, so hiding the loose pieces spares the one on the step just
        // fixed.
        IdThang += 1;
        if (IdThang == Steps()) {
            co_await lk::Wait(0.5f);
            if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
                maps->Map1->SetWall(0);
            UsePiece();
            if (AudioManagers* audio = AudioManagers::Ins.get())
                audio->SetSfx(audio->CurrentBook, 1);
            if (GameController* game = GameController::ins.get()) game->SetDapThang(false);
            if (lk::GameObject* blocker = CollThang.get()) blocker->SetActive(false);
            gameObject().SetTag(ConstName::None);
            if (UiManager* ui = UiManager::ins.get()) ui->SetBua(false);
            Exit(false);
            co_return;
        }
        lk::Transform* next = BacThangs[IdThang].get();
        if (lk::Transform* hammer = BuaDap.get(); hammer && next)
            lk::Tweens::Move(*hammer, next->position() + glm::vec3(0, 0.9f, -1), 1.f);
        // The hammer's one-second move carries on while the strike resets and the piece is paid
        // for.
        co_await lk::Wait(0.1f);
        SetBuaAni(0);
        if (UsePiece()) {
            if (::WheelLucky* bar = wheel.get()) bar->SetIndexImg();
        } else {
            LeaveRepair(*this);
        }
    } else if (index == 3) {
        PlayStrike(2);
        // The result is ignored because a break closes repair mode however many pieces remain.
        // IdThang stays, so the same step is next.
        UsePiece();
        if (const lk::GameObject* broken = Thang.get(); broken && step)
            lk::Instantiate(*broken, step->position(), step->rotation(), &transform());
        if (IdThang < static_cast<int>(Thangs.size()))
            if (lk::GameObject* piece = Thangs[IdThang].get()) piece->SetActive(false);
        co_await lk::Wait(0.1f);
        SetBuaAni(0);
        co_await lk::Wait(0.6f);
        LeaveRepair(*this);
    } else {
        // Any index other than 2 or 3 ends here, and no piece is used.
        PlayStrike(0);
        co_await lk::Wait(0.1f);
        SetBuaAni(0);
        co_await lk::Wait(0.1f);
        if (::WheelLucky* bar = wheel.get()) bar->SetIndexImg();
    }
}
