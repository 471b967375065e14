// Sections: registration · start of the scene · buttons and modes · missions, counters and icons
//           · story moments · pause routines · rating panel · helpers
#include "interface/UiManager.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "monetisation/AnalyticsSet.h"
#include "monetisation/CheckMarketing.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/services/Browser.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiTweens.h"
#include "player/EventUi.h"
#include "player/ProccessPlayer.h"

// ---- registration -------------------------------------------------------------------------------

LK_REGISTER_COMPONENT(UiManager) {
    using U = UiManager;
    for (auto [name, field] : std::initializer_list<std::pair<const char*, U::Element U::*>>{
             {"Btn_interact", &U::Btn_interact},
             {"Btn_DroneMove", &U::Btn_DroneMove},
             {"Jump", &U::Jump},
             {"UiDroneBtn", &U::UiDroneBtn},
             {"UiDroneTele", &U::UiDroneTele},
             {"dieuKhien", &U::dieuKhien},
             {"Hander", &U::Hander},
             {"Btn_x2Speed", &U::Btn_x2Speed},
             {"SpeedUi", &U::SpeedUi},
             {"Btn_exit", &U::Btn_exit},
             {"Btn_market", &U::Btn_market},
             {"MissionTitle", &U::MissionTitle},
             {"UiMissionData", &U::UiMissionData},
             {"MiniMap3", &U::MiniMap3},
             {"Intro", &U::Intro},
             {"TutorialStart", &U::TutorialStart},
             {"UiPauseGame", &U::UiPauseGame},
             {"GameOverUi", &U::GameOverUi},
             {"Btn_MainMenuOver", &U::Btn_MainMenuOver},
             {"GameFinishUi", &U::GameFinishUi},
             {"UiConvertMap", &U::UiConvertMap},
             {"TimeSupUi", &U::TimeSupUi},
             {"WarringUi", &U::WarringUi},
             {"EffectBlood", &U::EffectBlood},
             {"ChimQuy", &U::ChimQuy},
             {"UiWheelLucky", &U::UiWheelLucky},
             {"PopUpRate", &U::PopUpRate},
             {"Btn_MaybeLate", &U::Btn_MaybeLate},
             {"Btn_Close", &U::Btn_Close}})
        type.Field(name, field);
    for (auto [name, field] : std::initializer_list<std::pair<const char*, U::Elements U::*>>{
             {"Handers", &U::Handers},
             {"Ui", &U::Ui},
             {"UiMission", &U::UiMission},
             {"UiMissionIcon", &U::UiMissionIcon},
             {"IconUi", &U::IconUi},
             {"VoLang", &U::VoLang},
             {"tutorial1", &U::tutorial1},
             {"StarRates", &U::StarRates}})
        type.Field(name, field);
    type.Field("joystick", &U::joystick);
    type.Field("CountCard", &U::CountCard);
    type.Field("TextUi", &U::TextUi);
    type.Field("SpriteBots", &U::SpriteBots);
    type.Field("KagaruRunUi", &U::KagaruRunUi);
    type.Field("UiConvertMapImg", &U::UiConvertMapImg);
    type.Field("TimeSupTxt", &U::TimeSupTxt);
    type.Field("popup26", &U::popup26);
    type.Field("CheckFirstBangDien", &U::CheckFirstBangDien);

    // Buttons and modes.
    type.Method("DisPlayBtn_interact", &U::DisPlayBtn_interact);
    type.Method("Hide_BtnInteract", &U::Hide_BtnInteract);
    type.Method("DisPlayBtn_DroneMove", &U::DisPlayBtn_DroneMove);
    type.Method("Btn_Drone", &U::Btn_Drone);
    type.Method("SetBtnDrone", &U::SetBtnDrone);
    type.Method("CheckControllerDrone", &U::CheckControllerDrone);
    type.Method("SetDrone", static_cast<void (U::*)(bool)>(&U::SetDrone));
    type.Method("SetDrone", static_cast<void (U::*)(float, bool)>(&U::SetDrone));
    type.Method("Player", &U::Player);
    type.Method("SetHander", &U::SetHander);
    type.Method("SetUiPause", &U::SetUiPause);
    type.Method("SetOff", &U::SetOff);
    type.Method("SetDayDienMap1", &U::SetDayDienMap1);
    type.Method("SetLucKyWheel", &U::SetLucKyWheel);
    type.Method("Speed", &U::Speed);
    type.Method("SetSpeedUi", &U::SetSpeedUi);
    type.Method("Set_Btn_x2Speed", &U::Set_Btn_x2Speed);
    type.Method("SetPauseGame", &U::SetPauseGame);
    type.Method("SetVoLang", static_cast<void (U::*)(bool)>(&U::SetVoLang));
    type.Method("SetVoLang", static_cast<void (U::*)()>(&U::SetVoLang));
    type.Method("SetExit", &U::SetExit);
    type.Method("SetUi", &U::SetUi);

    // Missions, counters and icons. SetUiMission(bool) has the arity of SetUiMission(int): scenes
    // reach it as SetUiMissionContent, which does the same.
    type.Method("SetUiMission", static_cast<void (U::*)(int)>(&U::SetUiMission));
    type.Method("SetUiMissionContent", &U::SetUiMissionContent);
    type.Method("SetIconMission", &U::SetIconMission);
    type.Method("SetUiMissionData", &U::SetUiMissionData);
    type.Method("DisPlayCard", &U::DisPlayCard);
    type.Method("DisPlayerData", &U::DisPlayerData);
    type.Method("SetThangUi", &U::SetThangUi);
    type.Method("SetBua", static_cast<void (U::*)(bool)>(&U::SetBua));
    type.Method("SetBua", static_cast<void (U::*)()>(&U::SetBua));
    type.Method("SetIconUi", static_cast<void (U::*)(int, const std::string&, int)>(&U::SetIconUi));
    type.Method("SetIconUi", static_cast<void (U::*)(int)>(&U::SetIconUi));
    type.Method("SetDattrung", &U::SetDattrung);
    type.Method("SetPoinSave2", &U::SetPoinSave2);
    type.Method("SetMiniMap3", &U::SetMiniMap3);
    type.Method("SetHandle", &U::SetHandle);
    type.Method("SetSprite", &U::SetSprite);
    type.Method("SetActiveTime", &U::SetActiveTime);

    // Story moments.
    type.Method("SetStart", &U::SetStart);
    type.Method("SetTutorialStart", &U::SetTutorialStart);
    type.Method("GetTutorial", &U::GetTutorial);
    type.Method("StartMissionGame", &U::StartMissionGame);
    type.Method("SetStartGame", &U::SetStartGame);
    type.Method("SetPlayerPoint4", &U::SetPlayerPoint4);
    type.Method("Settutorial", static_cast<void (U::*)()>(&U::Settutorial));
    type.Method("SetPopUp", &U::SetPopUp);
    type.Method("SetCanGat", &U::SetCanGat);
    type.Method("SetConverMap", &U::SetConverMap);
    type.Method("SetConverOver", &U::SetConverOver);
    type.Method("StartOver", &U::StartOver);
    type.Method("SetAcGameOver", &U::SetAcGameOver);
    type.Method("SetEffectBlood", &U::SetEffectBlood);
    type.Method("SetWarringOver", &U::SetWarringOver);
    type.Method("LoadScene", &U::LoadScene);
    type.Method("SetPause", &U::SetPause);
    type.Method("DisPlayerdataMap1", &U::DisPlayerdataMap1);

    // Rating panel.
    type.Method("SetRatePopUpStart", &U::SetRatePopUpStart);
    type.Method("SetPopUpRate", &U::SetPopUpRate);
    type.Method("SetRate", &U::SetRate);
}

// ---- start of the scene -------------------------------------------------------------------------

void UiManager::Awake() {
    ins = this;
}

void UiManager::Start() {
    if (auto* marketing = CheckMarketing::instance.get(); marketing && marketing->IsMarketing)
        Show(Btn_market, true);
    if (Pref::GetPointSave() != 0) {
        SetStart(true);  // a stored checkpoint: the scene fades in from black
    } else {
        Pref::SetFirstGet(0);  // a new game: the intro, which ends on the tap-to-start screen
        Show(Intro, true);
    }
}

// ---- buttons and modes --------------------------------------------------------------------------

void UiManager::DisPlayBtn_interact() {
    Show(Btn_interact, true);
}
void UiManager::Hide_BtnInteract() {
    Show(Btn_interact, false);
}
void UiManager::DisPlayBtn_DroneMove(bool status) {
    Show(Btn_DroneMove, status);
}

void UiManager::Btn_Drone(bool status) {
    Show(UiDroneBtn, status);
    Show(UiDroneTele, status);
}

void UiManager::SetBtnDrone(bool status) {
    Show(UiDroneTele, status);
}

void UiManager::CheckControllerDrone(bool status) {
    Btn_Drone(status);
    Show(dieuKhien, status);
}

void UiManager::SetDrone(bool status) {
    Show(Btn_interact, false);
    Show(Jump, status);
}

void UiManager::SetDrone(float time, bool status) {
    StartSequence(DroneButtonAfter(time, status));
}

lk::Sequence UiManager::DroneButtonAfter(float time, bool status) {
    co_await lk::Wait(time);
    Btn_Drone(status);
}

void UiManager::Player(bool status) {
    Show(UiDroneTele, status);
    Show(Hander, status);
    SetDrone(status);
}

void UiManager::SetHander(bool status) {
    Show(Hander, status);
}

void UiManager::SetUiPause(bool status) {
    Show(Jump, status);
    auto* game = GameController::ins.get();
    if (game && game->CheckDieuKhien) Show(dieuKhien, status);
    if (game && game->CheckDrone) Btn_Drone(status);
}

void UiManager::SetOff(bool status) {
    SetUiPause(status);
}

void UiManager::SetDayDienMap1(bool status) {
    if (auto* stick = joystick.get()) stick->gameObject().SetActive(!status);
    SetUiPause(!status);
}

void UiManager::SetLucKyWheel(bool status) {
    SetUiPause(!status);
    Show(UiWheelLucky, status);
}

void UiManager::Speed(bool status) {
    SetSpeedUi(status);
    Set_Btn_x2Speed(!status);
}

void UiManager::SetSpeedUi(bool status) {
    Show(SpeedUi, status);
}
void UiManager::Set_Btn_x2Speed(bool status) {
    Show(Btn_x2Speed, status);
}
void UiManager::SetPauseGame(bool status) {
    Show(UiPauseGame, status);
}

void UiManager::SetVoLang(bool status) {
    for (const Element& control : VoLang) Show(control, status);
}

void UiManager::SetExit(bool status) {
    Show(MissionTitle, !status);
    Show(Btn_exit, status);
    if (status && !CheckFirstBangDien) {
        CheckFirstBangDien = true;
        SetPopUp(4, "ConnectX2");
    }
}

void UiManager::SetUi() {
    const bool shown = !Ui.empty() && Ui[0] && Ui[0]->activeSelf();
    for (size_t i = 0; i < 2 && i < Ui.size(); ++i) Show(Ui[i], !shown);
}

// ---- missions, counters and icons ---------------------------------------------------------------

void UiManager::SetUiMission(int id) {
    Show(MissionTitle, true);
    ShowOnly(UiMission, id, "UiMission");
}

void UiManager::SetUiMission(bool status) {
    Show(MissionTitle, status);
}
void UiManager::SetUiMissionContent(bool status) {
    Show(MissionTitle, status);
}
void UiManager::SetIconMission(int id) {
    ShowOnly(UiMissionIcon, id, "UiMissionIcon");
}
void UiManager::SetUiMissionData(bool status) {
    Show(UiMissionData, status);
}

int UiManager::DisPlayCard() const {
    auto* game = GameController::ins.get();
    return game ? game->GetCard() : 0;
}

void UiManager::DisPlayerData() {
    if (auto* count = CountCard.get()) count->SetText(std::to_string(DisPlayCard()));
}

void UiManager::SetThangUi(int i) {
    if (i == 0) {  // the count text keeps its old value behind the hidden icon
        SetIconUi(0);
        return;
    }
    SetIconUi(0, std::to_string(i), 0);
}

void UiManager::SetBua(bool status) {
    if (auto* icon = At(IconUi, 1, "IconUi")) icon->SetActive(status);
}

void UiManager::SetBua() {
    SetBua(true);
    SetPopUp(10, "X2Speed");
}

void UiManager::SetIconUi(int id, const std::string& txt, int idText) {
    if (auto* icon = At(IconUi, id, "IconUi")) icon->SetActive(true);
    if (auto* text = TextAt(TextUi, idText)) text->SetText(txt);
}

void UiManager::SetIconUi(int id) {
    if (auto* icon = At(IconUi, id, "IconUi")) icon->SetActive(false);
}

void UiManager::SetDattrung() {
    SetPopUp(16, "X2Speed");
    SetIconUi(2);
}

void UiManager::SetPoinSave2() {
    SetUiMission(3);
    int eggs = 3;
    if (auto* data = DataController::ins.get()) eggs = data->SetEgg(3);
    SetIconUi(2, std::to_string(eggs) + "/3", 1);
}

void UiManager::SetMiniMap3(bool status) {
    Show(MiniMap3, status);
}

void UiManager::SetHandle(int id, bool status) {
    if (auto* hand = At(Handers, id, "Handers")) hand->SetActive(status);
}

void UiManager::SetSprite() {
    for (const auto& marker : SpriteBots) {
        if (auto* image = marker.get()) {
            image->sprite = KagaruRunUi;
            image->SetNativeSize();
        }
    }
}

void UiManager::SetActiveTime(bool status) {
    Show(TimeSupUi, status);
    if (auto* text = TimeSupTxt.get()) text->color = glm::vec4(1.f);
}

// ---- story moments ------------------------------------------------------------------------------

void UiManager::SetStart(bool IsCheck) {
    if (IsCheck)
        StartSequence(StartConverMap(1, 0, 0));
    else
        Show(TutorialStart, true);
}

void UiManager::SetTutorialStart(bool /*status*/) {
    Show(Intro, true);
}

bool UiManager::GetTutorial() const {
    return TutorialStart && TutorialStart->activeSelf();
}

void UiManager::StartMissionGame() {
    SetStartGame();
    auto* game = GameController::ins.get();
    auto* audio = AudioManagers::Ins.get();
    if (game && audio) game->SetMusic(audio->story1, 1, 5);
}

void UiManager::SetStartGame() {
    SetUiMission(0);
}

void UiManager::SetPlayerPoint4() {
    SetUiMission(1);
}

void UiManager::SetVoLang() {
    SetPopUp(6, "X2Speed");
}

void UiManager::Settutorial() {
    if (auto* panel = At(tutorial1, 1, "tutorial1")) panel->SetActive(true);
    if (auto* player = ScenePlayer()) player->ContinueMovePlayer(false, 0);
    Show(Jump, true);
    if (auto* game = GameController::ins.get()) game->ChangeCamera(true);
}

lk::Sequence UiManager::Settutorial(bool status, int index, float time) {
    co_await lk::Wait(time);
    if (auto* panel = At(tutorial1, index, "tutorial1")) panel->SetActive(status);
    if (auto* game = GameController::ins.get()) game->ChangeCamera(false);
    if (auto* player = ScenePlayer()) player->ContinueMovePlayer(!status, 0);
}

void UiManager::SetPopUp(int idSprite, const std::string& giftId) {
    // The reward pop-ups are not in the game yet: the request is logged, and the game is not
    // paused behind a pop-up that nobody could close. With the pop-ups, this opens one and
    // starts PauseGame().
    lk::Log::Info("reward pop-up " + std::to_string(idSprite) + " (" + giftId + ") requested");
}

void UiManager::SetCanGat() {
    if (!popup26) return;
    SetPopUp(26, "X2Speed");
    popup26 = false;
    StartSequence(TimeSup());
}

lk::Sequence UiManager::TimeSup() {
    co_await lk::Wait(20);
    popup26 = true;
}

void UiManager::SetConverMap(float time, float color, int index) {
    StartSequence(StartConverMap(time, color, index));
}

lk::Sequence UiManager::StartConverMap(float time, float Color, int index) {
    if (Color == 0) {
        if (auto* image = UiConvertMapImg.get()) image->color = glm::vec4(0, 0, 0, 1);
        Show(UiConvertMap, true);
    }
    co_await lk::Wait(time);
    Show(UiConvertMap, true);
    if (index == 1) {
        // The next map is the game scene again, built now and held until the screen is black.
        asyncLoad = lk::World::Current().scenes().LoadSceneAsync(2);
        asyncLoad->allowSceneActivation = false;
    }
    lk::Ref<UiManager> self(this);
    FadeOverlay(Color, 3, [self, index] {
        auto* ui = self.get();
        if (!ui) return;
        if (index == 1) {
            if (ui->asyncLoad) ui->asyncLoad->allowSceneActivation = true;
            return;  // black until the reloaded scene takes over
        }
        Show(ui->UiConvertMap, false);
        if (index == 2) ui->StartSequence(ui->SetFinish(0));
    });
}

void UiManager::SetConverOver() {
    Show(Hander, false);
    Show(UiConvertMap, true);
    lk::Ref<UiManager> self(this);
    FadeOverlay(1, 2, [self] {
        if (auto* ui = self.get()) {
            Show(ui->UiConvertMap, false);
            ui->StartOver(0);
        }
    });
}

void UiManager::FadeOverlay(float alpha, float duration, std::function<void()> done) {
    auto* image = UiConvertMapImg.get();
    if (!image) {
        lk::Log::Warning("UiManager: the transition overlay has no image");
        done();
        return;
    }
    lk::ui::Tweens::Color(*image, glm::vec4(0, 0, 0, alpha), duration).OnComplete(std::move(done));
}

void UiManager::StartOver(float time) {
    StartSequence(SetOver(time));
}

lk::Sequence UiManager::SetOver(float time) {
    if (auto* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->LosedGame, 1);
    co_await lk::Wait(time);
    if (auto* player = ScenePlayer()) player->gameObject().SetActive(false);
    SetAcGameOver(true);
    co_await lk::Wait(3);
    Show(Btn_MainMenuOver, true);
}

void UiManager::SetAcGameOver(bool status) {
    if (auto* game = GameController::ins.get()) game->SetPause(true, 0);
    Show(GameOverUi, status);
}

lk::Sequence UiManager::SetFinish(float time) {
    co_await lk::Wait(time);
    Show(GameFinishUi, true);
    AnalyticsSet::SetLogEvent("WINGAME_2");
}

void UiManager::SetEffectBlood() {
    Show(EffectBlood, true);
    StartOver(1.5f);
    AnalyticsSet::SetLogEvent("LOSEDGAME_3_1");
}

void UiManager::SetWarringOver() {
    Show(WarringUi, true);
    StartOver(1.5f);
}

lk::Sequence UiManager::ChimQuyAttack() {
    if (const GameController* game = GameController::ins.get(); game && !game->CheckPlayer)
        if (EventUi* events = EventUi::instance.get()) events->SetPlayer();
    lk::Ref<UiManager> self(this);
    auto attack = [self] {  // once the player faces the bird
        auto* ui = self.get();
        if (!ui) return;
        Show(ui->ChimQuy, true);
        if (auto* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->ChimAttack, 1);
    };
    if (auto* player = ScenePlayer())
        player->ChimQuyAttack(attack);
    else
        attack();
    co_await lk::Wait(4);
    SetAcGameOver(true);
    AnalyticsSet::SetLogEvent("LOSEDGAME_1_3");
}

void UiManager::LoadScene(int scene) {
    if (auto* world = lk::World::CurrentOrNull()) world->scenes().LoadScene(scene);
}

void UiManager::SetPause(int status) {
    lk::Time::SetTimeScale(static_cast<float>(status));
}

// ---- pause routines -----------------------------------------------------------------------------

lk::Sequence UiManager::PauseGame() {
    co_await lk::Wait(0.3f);
    lk::Time::SetTimeScale(0);
}

lk::Sequence UiManager::PauseGame(int id) {
    co_await lk::Wait(id == 1 ? 0.f : 0.6f);
    lk::Time::SetTimeScale(static_cast<float>(id));
}

// ---- rating panel -------------------------------------------------------------------------------

void UiManager::SetRatePopUpStart() {
    if (Pref::GetRate() != 0) return;
    SetPopUpRate(true);
    Pref::SetShowRate(1);
}

void UiManager::SetPopUpRate(bool status) {
    Show(PopUpRate, status);
    StartSequence(PauseGame(status ? 0 : 1));
}

void UiManager::SetRate(int id) {
    for (size_t star = 0; star < StarRates.size(); ++star)
        Show(StarRates[star], static_cast<int>(star) < id);
    if (id < 5) {
        Show(Btn_MaybeLate, false);
        Show(Btn_Close, true);
        return;
    }
    Pref::SetRate(1);
    AnalyticsSet::SetRateLog(5);
    SetPopUpRate(false);
    lk::Browser::OpenUrl(lk::Settings::GetString("storeUrl"));
}

// ---- helpers ------------------------------------------------------------------------------------

void UiManager::Show(const Element& element, bool shown) {
    if (auto* object = element.get()) object->SetActive(shown);
}

ProccessPlayer* UiManager::ScenePlayer() {
    auto* game = GameController::ins.get();
    return game ? game->ProccessPlayer.get() : nullptr;
}

lk::ui::Text* UiManager::TextAt(const std::vector<lk::Ref<lk::ui::Text>>& texts, int id) {
    if (id >= 0 && id < static_cast<int>(texts.size()) && texts[id]) return texts[id].get();
    lk::Log::Warning("UiManager: no TextUi " + std::to_string(id));
    return nullptr;
}

lk::GameObject* UiManager::At(const Elements& elements, int id, const char* what) {
    if (id >= 0 && id < static_cast<int>(elements.size()) && elements[id])
        return elements[id].get();
    lk::Log::Warning(std::string("UiManager: no ") + what + " " + std::to_string(id));
    return nullptr;
}

void UiManager::ShowOnly(const Elements& elements, int id, const char* what) {
    if (!At(elements, id, what)) return;
    for (size_t i = 0; i < elements.size(); ++i) Show(elements[i], static_cast<int>(i) == id);
}
