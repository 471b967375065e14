#pragma once
// A volume that steers the ground bird (ChimCon) as the player passes: a Pause volume stops it
// when the player enters; a Move volume releases it and a Jump volume makes it hop to the
// player (and stay stopped) when the player leaves.
#include <map>

#include "platform/scene/Component.h"
#include "player/Items.h"

class ChimCon;

class SetStatusChim : public lk::Component {
public:
    ::Status status = ::Status::Pause;
    lk::Ref<ChimCon> chimcon;
    using Action = void (SetStatusChim::*)();
    std::map<::Status, Action> actions;  // filled on the first frame

    void Start() override;
    void OnTriggerEnter(lk::Collider& other) override;
    void OnTriggerExit(lk::Collider& other) override;

    void PauseChim();
    void MoveChim();
    void JumpChim();
};
