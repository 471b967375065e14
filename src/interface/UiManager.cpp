// UiManager, the front: what scenes bind to (fields and operation names), the start-of-scene
// decision and the two helpers its parts share. The operations live in the parts (UiManager.h).
#include "interface/UiManager.h"

#include "core/GameController.h"
#include "core/Pref.h"
#include "core/SaveGame.h"
#include "monetisation/CheckMarketing.h"
#include "platform/scene/Reflection.h"
#include "player/ProccessPlayer.h"

// ---- registration -------------------------------------------------------------------------------

LK_REGISTER_COMPONENT(UiManager) {
    using U = UiManager;
    // Each row pairs the name scenes use with a pointer to the member, so one loop can register
    // them all. The list type is spelled out because `auto` cannot deduce it from nested braces.
    // The strings are what scene data refers to: a member can be renamed freely, but changing its
    // string cuts the scenes off from it.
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
    // The same scheme for the members that hold several objects. They need a table of their own
    // because a row's pointer type fixes the member type, and an Elements member in the table
    // above would not compile.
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
    // Fields registered one by one, outside the two tables, which accept only Element and Elements
    // members.
    type.Field("joystick", &U::joystick);
    type.Field("CountCard", &U::CountCard);
    type.Field("TextUi", &U::TextUi);
    type.Field("SpriteBots", &U::SpriteBots);
    type.Field("KagaruRunUi", &U::KagaruRunUi);
    type.Field("UiConvertMapImg", &U::UiConvertMapImg);
    type.Field("TimeSupTxt", &U::TimeSupTxt);
    // The gate RewardPopUps::SetCanGat tests before it offers pop-up 26. Being a registered field,
    // it can be set by the scene, and one that stores false starts with the gate shut.
    type.Field("popup26", &U::popup26);
    type.Field("CheckFirstBangDien", &U::CheckFirstBangDien);
    type.Field("notifi", &U::notifi);

    // Buttons and modes.
    type.Method("DisPlayBtn_interact", &U::DisPlayBtn_interact);
    // A name registered without a cast must have a single overload in UiManager; adding a second
    // makes the plain `&U::` form ambiguous, and the line then needs a cast like those below.
    type.Method("Hide_BtnInteract", &U::Hide_BtnInteract);
    type.Method("DisPlayBtn_DroneMove", &U::DisPlayBtn_DroneMove);
    type.Method("Btn_Drone", &U::Btn_Drone);
    type.Method("SetBtnDrone", &U::SetBtnDrone);
    type.Method("CheckControllerDrone", &U::CheckControllerDrone);
    // The cast picks the overload. Both share one name, and the number of arguments tells them
    // apart: one for this form, two for the next.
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
    // Three arguments select this form and one selects the next, so a further overload under this
    // name needs yet another count.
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
    // Tutorial::Update asks this before it accepts a press, and calls StartMissionGame only when
    // the answer is true.
    type.Method("GetTutorial", &U::GetTutorial);
    type.Method("StartMissionGame", &U::StartMissionGame);
    type.Method("SetStartGame", &U::SetStartGame);
    type.Method("SetPlayerPoint4", &U::SetPlayerPoint4);
    type.Method("Settutorial", static_cast<void (U::*)()>(&U::Settutorial));
    // Timed sequences: a call starts them on the HUD.
    type.Method("Settutorial", static_cast<lk::Sequence (U::*)(bool, int, float)>(&U::Settutorial));
    type.Method("StartConverMap", &U::StartConverMap);
    type.Method("SetOver", &U::SetOver);
    type.Method("SetFinish", &U::SetFinish);
    type.Method("ChimQuyAttack", &U::ChimQuyAttack);
    // Both forms return a sequence, so the cast has to spell out that return type as well as the
    // parameters.
    type.Method("PauseGame", static_cast<lk::Sequence (U::*)()>(&U::PauseGame));
    type.Method("PauseGame", static_cast<lk::Sequence (U::*)(int)>(&U::PauseGame));
    type.Method("SetPopUp", &U::SetPopUp);
    type.Method("SetNotifiCation", &U::SetNotifiCation);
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
    // The argument counts stars from 1: RatingPrompt::SetRate treats anything below 5 as a partial
    // rating and stores nothing for it.
    type.Method("SetRate", &U::SetRate);
}

// ---- start of the scene -------------------------------------------------------------------------

void UiManager::Awake() {
    // Tutorial and ShowRate reach the HUD through this reference and do nothing while it is empty.
    ins = this;
}

// Chooses how the scene opens: from a stored checkpoint or with the intro. The market button is
// settled first and does not depend on that choice.
void UiManager::Start() {
    // Without a CheckMarketing instance, or with its flag off, the button is not hidden but left
    // as the scene has it.
    if (auto* marketing = CheckMarketing::instance.get(); marketing && marketing->IsMarketing)
        Show(Btn_market, true);
    // A checkpoint value of 0 means none is stored. Any other value takes the resume path, even
    // without a SaveGame: the loading is then skipped and the fade-in still runs.
    if (Pref::GetPointSave() != 0) {
        // The save is loaded before the fade-in is requested, so the restore comes first and the
        // picture after it.
        if (SaveGame* save = SaveGame::instance.get()) save->LoadSave();
        SetStart(true);  // a stored checkpoint: the scene fades in from black
    } else {
        // Reset only on this path; resuming from a checkpoint leaves the stored value as it was.
        Pref::SetFirstGet(0);  // a new game: the intro, which ends on the tap-to-start screen
        Show(Intro, true);
    }
}

// ---- helpers of the parts -----------------------------------------------------------------------

void UiManager::Show(const Element& element, bool shown) {
    // An unassigned element is skipped, so a scene can leave out parts of the HUD and callers such
    // as RatingPrompt need no check of their own. It switches the whole object on or off, not just
    // its picture.
    if (auto* object = element.get()) object->SetActive(shown);
}

// Looked up afresh on each call instead of being kept, so the result follows the current
// controller. It is null when there is no controller or when the controller has no player
// assigned, and callers must test for that.
ProccessPlayer* UiManager::ScenePlayer() {
    auto* game = GameController::ins.get();
    return game ? game->ProccessPlayer.get() : nullptr;
}
