/*
 * Filters each trigger contact by tag, item kind and button state, then plays the sound, opens the
 * button and asks for the pop-up.
 */
#include "player/drone/ProccessDrone.h"

#include "audiovisual/AudioManagers.h"
#include "core/ConstName.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "player/Items.h"

void ProccessDrone::OnTriggerEnter(lk::Collider& other) {
    const lk::GameObject& volume = other.gameObject();
    if (!volume.CompareTag(ConstName::DroneMove)) return;
    const Items* item = volume.GetComponent<Items>();
    if (!item || item->IdItem != IdItem::NutBamDrone) return;
    Btn_OpenDoor* button = volume.GetComponent<Btn_OpenDoor>();
    // A button already open is left alone, so touching it again repeats neither the sound nor the
    // pop-up.
    if (!button || button->Open) return;
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->BtnOpen, 1.f);
    button->SetOpen();
    // An IdPopUp of -1 means the item has no pop-up.
    if (item->IdPopUp != -1)
        if (UiManager* ui = UiManager::ins.get()) ui->SetPopUp(item->IdPopUp, item->Reward());
}

LK_REGISTER_COMPONENT(ProccessDrone) {}
