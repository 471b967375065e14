#pragma once
// A door button: a wall button the player presses through the interact button (item kind NutBam)
// or one the drone flies into (NutBamDrone). Its state shows in materials: armed (`SetLock`,
// pressable) and pressed (`SetUnLock`). Pressing it (`SetOpen`) opens its door, or starts its
// lift, or the lift that ends map 1.
//
// The body's material slot 0 is the frame (`nut1`), slot 1 the state colour: `materials`[0]
// armed, `materials`[1] pressed. An indicator lamp (`nutOpen`) shows the opposite pair.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "player/Items.h"

class OpenDoor;
class MoveElevator;
class ThangMay;

class Btn_OpenDoor : public lk::Component {
public:
    lk::Ref<lk::MeshRenderer> MeshRenderer;    // the body
    std::vector<lk::MaterialRef> materials;    // 0 armed colour, 1 pressed colour
    lk::MaterialRef nut1;                      // the frame
    lk::Ref<lk::MeshRenderer> nutOpen;         // indicator lamp
    lk::Ref<::OpenDoor> OpenDoor;              // the door this button opens
    bool Open = false;                         // pressed
    int IdButton = 0;                          // 1: starts disabled (tag "none") until armed
    int IdDoor = -1;                           // 1: opening the door shows mission 2
    ::IdCard IdCard = ::IdCard::Card1;         // the card a card door needs
    lk::Ref<Btn_OpenDoor> btnDoor;             // the button SetNutWin arms
    lk::Ref<lk::Transform> target;             // where the drone flies to press it
    std::vector<lk::MaterialRef> materialsTu;  // cabinet colours, by IdCard
    lk::Ref<lk::MeshRenderer> MeshRendererTu;  // the cabinet coloured by IdCard
    lk::Ref<::MoveElevator> elevator;          // small lift started by this button
    lk::Ref<lk::GameObject> tutorial;          // hint switched off when pressed
    lk::Ref<::ThangMay> thangmay;              // the lift that ends map 1
    bool IsCard = false;  // armed, it is a player button ("item"), not a drone one ("DroneMove")

    void Start() override;

    void SetOpen();  // pressed by the drone, or restored by a checkpoint
    void SetLock();
    void SetUnLock();
    void SetNutWin();
    void SetUnLockButton();
    void SetOpenLoadGame();

private:
    void SetBody(const lk::MaterialRef& state);
    const lk::MaterialRef& Material(size_t index) const;
};
