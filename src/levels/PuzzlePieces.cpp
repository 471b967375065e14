/*
 * Holds the parts of several small puzzles, which work independently of each other. Wires and the
 * beam react to a touch, telling what they met by its tag, and clear the tag of a finished piece.
 * The wheel puzzle runs each frame: joystick deflection adds up in a fill value, the fill sets a
 * door's offset, and letting go winds both back until the two doors are open together. The claw
 * repeats a timed loop of its own.
 */
#include "levels/PuzzlePieces.h"

#include <algorithm>

#include "audiovisual/AudioManagers.h"
#include "audiovisual/EffectsManager.h"
#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "interface/UiManager.h"
#include "levels/maps/DayDienMap1.h"
#include "levels/maps/Map1.h"
#include "levels/maps/ProccessMap1.h"
#include "monetisation/AnalyticsSet.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"

LK_REGISTER_COMPONENT(DayDienProccess) {
    type.Field("Parent", &DayDienProccess::Parent);
}

LK_REGISTER_COMPONENT(SetVoLang) {
    type.Field("Iset", &SetVoLang::Iset);
    type.Field("VoLang", &SetVoLang::VoLang);
    type.Field("VoLangHide", &SetVoLang::VoLangHide);
    type.Method("SetVoLangAc", &SetVoLang::SetVoLangAc);
}

LK_REGISTER_COMPONENT(RotationVoLang) {
    using R = RotationVoLang;
    type.Field("FixedJoysticks", &R::FixedJoysticks);
    type.Field("Volangs", &R::Volangs);
    type.Field("fill1", &R::fill1);
    type.Field("fill2", &R::fill2);
    type.Field("CheckMove1", &R::CheckMove1);
    type.Field("CheckMove2", &R::CheckMove2);
    type.Field("Doors", &R::Doors);
    type.Field("ZDoor1", &R::ZDoor1);
    type.Field("ZDoor2", &R::ZDoor2);
    type.Field("IsWin", &R::IsWin);
    type.Field("aus", &R::aus);
    type.Method("Run", &R::Run);
}

LK_REGISTER_COMPONENT(CanController) {
    type.Field("canMain", &CanController::canMain);
    type.Field("can1", &CanController::can1);
    type.Field("can2", &CanController::can2);
    type.Field("rotation", &CanController::rotation);
    type.Field("Wall", &CanController::Wall);
    type.Field("tutorial", &CanController::tutorial);
}

LK_REGISTER_COMPONENT(Store) {
    type.Field("sm", &Store::sm);
    type.Field("Tutorial", &Store::Tutorial);
    type.Method("MoveObject", &Store::MoveObject);
}

LK_REGISTER_COMPONENT(GapThuMini2) {
    type.Field("rend", &GapThuMini2::rend);
}

// ---- wires -------------------------------------------------------------------------------------

void DayDienProccess::OnTriggerEnter(lk::Collider& other) {
    lk::GameObject& touched = other.gameObject();
    if (touched.CompareTag(ConstName::DayDien)) {
        GameController* game = GameController::ins.get();
        if (game) game->SetCountday(0);
        // The drag ends here: the wire keeps the pose that reached the socket.
        if (::ProccessRayCast* probe = game ? game->ProccessRayCast.get() : nullptr)
            if (DayDienMap1* drag = probe->dayDienMap1.get()) drag->Drop();
        const Items* socket = touched.GetComponent<Items>();
        Items* wire = Parent.get();
        if (!socket || !wire || socket->DayDien != wire->DayDien) return;
        if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->CurrentBook, 1);
        // Clearing the tag takes the connected wire out of checks that look for it by tag, and the
        // panel is told after that.
        wire->gameObject().SetTag(ConstName::None);
        if (ProccessMap1* panel = ProccessMap1::Instance.get()) panel->SetDroneNoiDayDien();
    } else if (touched.CompareTag(ConstName::Elec)) {
        StartSequence(Shock());
    }
}

// The warning and the spark come at once; the camera call and the log entry follow 0.3 s later.
lk::Sequence DayDienProccess::Shock() {
    if (UiManager* ui = UiManager::ins.get()) ui->SetWarringOver();
    if (EffectsManager* effects = EffectsManager::instance.get())
        effects->SetEffectElec(&transform());
    co_await lk::Wait(0.3f);
    if (GameController* game = GameController::ins.get()) game->SetSnackCamera(2);
    AnalyticsSet::SetLogEvent("LOSEDGAME_1_1");
}

// ---- steering wheels ---------------------------------------------------------------------------

void SetVoLang::SetVoLangAc() {
    Iset = true;
    if (lk::GameObject* wheel = VoLang.get()) wheel->SetActive(true);
    if (lk::GameObject* empty = VoLangHide.get()) empty->SetActive(false);
    gameObject().SetLayer(lk::Layers::NameToLayer(ConstName::EtcLayer));
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        maps->Map1->SetVoLang();
}

// A view inside a map template cannot name the HUD: it takes the HUD's two wheel joysticks.
// Map 1 then hands it its own wheel part and the two room doors the wheels slide.
void RotationVoLang::OnEnable() {
    // The list is filled only while empty, so enabling the view again adds no duplicates, and
    // joysticks set in the scene are kept.
    if (FixedJoysticks.empty())
        if (const UiManager* ui = UiManager::ins.get())
            for (const UiManager::Element& control : ui->VoLang)
                if (lk::GameObject* object = control.get())
                    FixedJoysticks.emplace_back(object->GetComponent<lk::ui::Joystick>());
    const MapController* maps = MapController::Ins.get();
    if (!maps || !maps->Map1) return;
    // Slot 2 has to exist before it is passed to the map on the next line.
    if (Volangs.size() < 3) Volangs.resize(3);
    maps->Map1->SetVoLang(Volangs[2], Doors);
}

// Pauses the sound in case its source began playing by itself.
void RotationVoLang::Start() {
    Run(false);
}

// Can be called every frame: the source is touched only if its playing state differs from the one
// asked for, so a running sound is not restarted.
void RotationVoLang::Run(bool status) {
    lk::AudioSource* sound = aus.get();
    if (!sound) return;
    if (status) {
        if (!sound->isPlaying()) sound->Play();
    } else if (sound->isPlaying()) {
        sound->Pause();
    }
}

// A missing joystick reads as 0, which Update treats as a released wheel.
float RotationVoLang::Deflection(size_t joystick) const {
    const lk::ui::Joystick* stick =
        joystick < FixedJoysticks.size() ? FixedJoysticks[joystick].get() : nullptr;
    return stick ? stick->Horizontal() : 0.f;
}

void RotationVoLang::TurnWheel1(float degrees) {
    if (lk::Transform* wheel = Volangs.size() > 0 ? Volangs[0].get() : nullptr)
        wheel->SetLocalRotation(wheel->localRotation() *
                                glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void RotationVoLang::TurnWheel2(float degrees) {
    // Parts 1 and 2 form the second wheel and turn by the same angle, so they stay aligned.
    for (size_t i = 1; i < 3 && i < Volangs.size(); ++i)
        if (lk::Transform* part = Volangs[i].get())
            part->SetLocalRotation(part->localRotation() *
                                   glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// One full turn of 360 gives the whole travel of 0.08. A fill1 of -180 puts the door at -0.04, and
// anything beyond -360 stays at -0.08. A positive fill1 leaves it closed at 0.
void RotationVoLang::UpdateDoor1() {
    ZDoor1 = std::clamp(fill1 / 360.f * 0.08f, -0.08f, 0.f);
    if (lk::Transform* door = Doors.size() > 0 ? Doors[0].get() : nullptr)
        door->SetLocalPosition(glm::vec3(0.f, 0.f, ZDoor1));
}

// The mirror image of door 1: it opens on positive values, so a fill2 of 90 gives 0.02 and a
// negative one gives 0.
void RotationVoLang::UpdateDoor2() {
    ZDoor2 = std::clamp(fill2 / 360.f * 0.08f, 0.f, 0.08f);
    if (lk::Transform* door = Doors.size() > 1 ? Doors[1].get() : nullptr)
        door->SetLocalPosition(glm::vec3(0.f, 0.f, ZDoor2));
}

// Each wheel is either steered, adding its deflection to the fill, or winding back by 1 a frame
// after release. The steps are per frame and not scaled by time, so the speed follows the frame
// rate. The wheel turns against the sign of the fill's change, which brings it back to its
// starting angle as the fill returns.
void RotationVoLang::Update() {
    if (IsWin) return;
    const float h1 = Deflection(0);
    const float h2 = Deflection(1);

    if (h1 == 0.f && CheckMove1) {
        if (fill1 > 0) {
            fill1 -= 1;
            TurnWheel1(1);
            // The fill can be fractional, so a step may pass zero: 0.5 becomes -0.5. Setting it to
            // exactly 0 ends the return and keeps it from swinging to the other side.
            if (fill1 <= 0) fill1 = 0, CheckMove1 = false;
        } else if (fill1 < 0) {
            fill1 += 1;
            TurnWheel1(-1);
            // The fill itself is not clamped, so it can go past a full turn. From -400 the door
            // stays fully open until the fill has climbed above -360, and only then starts to
            // close.
            if (fill1 > -360) UpdateDoor1();
            if (fill1 >= 0) fill1 = 0, CheckMove1 = false;
        }
    } else if (h1 != 0.f) {
        CheckMove1 = true;
        fill1 += h1;
        TurnWheel1(-h1);
        UpdateDoor1();
        // The sound needs a door that is off its closed position; turning the wheel the wrong way
        // does not start it.
        if (ZDoor1 < 0) Run(true);
    }

    if (h2 == 0.f && CheckMove2) {
        if (fill2 > 0) {
            fill2 -= 1;
            TurnWheel2(1);
            if (fill2 < 360) UpdateDoor2();
            if (fill2 <= 0) fill2 = 0, CheckMove2 = false;
        } else if (fill2 < 0) {
            fill2 += 1;
            TurnWheel2(-1);
            if (fill2 >= 0) fill2 = 0, CheckMove2 = false;
        }
    } else if (h2 != 0.f) {
        fill2 += h2;
        CheckMove2 = true;
        UpdateDoor2();
        TurnWheel2(-h2);
        if (ZDoor2 > 0) Run(true);
    }

    // The sound runs on while a released wheel winds back, and stops when both are at rest.
    if (!CheckMove1 && !CheckMove2) Run(false);

    // The limit lies just short of the full 0.08 and is met at a fill of about 337.5 either way.
    // Both doors must pass it in the same frame, so a released wheel can lose its door again.
    // IsWin then stops Update, which leaves the doors where they are.
    if (ZDoor1 <= -0.075f && ZDoor2 >= 0.075f) {
        Run(false);
        if (GameController* game = GameController::ins.get()) game->RoVoLang(false);
        IsWin = true;
    }
}

// ---- the beam, the stone and the claw ----------------------------------------------------------

void CanController::OnCollisionEnter(lk::Collision& collision) {
    lk::GameObject& item = collision.gameObject();
    if (!item.CompareTag(ConstName::ItemTag)) return;
    if (lk::Transform* beam = canMain.get())
        lk::Tweens::LocalRotate(*beam, glm::vec3(0, 0, -rotation), 2.f)
            .SetEase(lk::Ease::OutBounce);
    for (lk::Transform* end : {can1.get(), can2.get()})
        if (end)
            lk::Tweens::LocalRotate(*end, glm::vec3(0, 0, rotation), 2.f)
                .SetEase(lk::Ease::OutBounce);
    // With the tag gone, the same item cannot set off the beam again. Parenting it to the beam
    // makes it follow the tilt.
    item.SetTag(ConstName::None);
    if (lk::Transform* beam = canMain.get()) item.transform().SetParent(beam);
    if (lk::GameObject* wall = Wall.get()) wall->SetActive(false);
    if (lk::GameObject* hint = tutorial.get()) hint->SetActive(true);
}

void Store::MoveObject() {
    if (lk::PathFollower* path = sm.get()) path->StartMove();
    if (lk::GameObject* hint = Tutorial.get()) hint->SetActive(false);
}

void GapThuMini2::Start() {
    StartSequence(Roam());
}

// A cycle takes four seconds: a pause of 1 s, a move of 1 s to a random spot, and 2 s for going to
// height 0.8 and back. The waits equal the tween times, so two tweens do not work on the position
// at once. The loop ends if the area's renderer is gone.
lk::Sequence GapThuMini2::Roam() {
    for (;;) {
        co_await lk::Wait(1.f);
        const lk::Renderer* area = rend.get();
        if (!area) co_return;
        const lk::Bounds box = area->bounds();
        const glm::vec3 here = transform().position();
        // The spot is drawn from the area's box in x and z, while the current height is kept.
        const glm::vec3 spot(lk::Random::Range(box.min.x, box.max.x), here.y,
                             lk::Random::Range(box.min.z, box.max.z));
        lk::Tweens::Move(transform(), spot, 1.f);
        co_await lk::Wait(1.f);
        // Read after the sideways move has had its time, so the vertical tween keeps the new x and
        // z.
        const glm::vec3 local = transform().localPosition();
        // Two yoyo loops of 1 s each make one trip out and one back, which ends at the height it
        // started from.
        lk::Tweens::LocalMove(transform(), glm::vec3(local.x, 0.8f, local.z), 1.f)
            .SetLoops(2, lk::LoopType::Yoyo);
        co_await lk::Wait(2.f);
    }
}
