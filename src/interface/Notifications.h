#pragma once
// The nine scripted notice sequences: short texts (Notifis, 0 to 24) shown one after another in
// the notice frame for fixed game-time durations, with 0.1 s of nothing between two of them. A
// new sequence stops the running one at once and hides its text.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class Notifications : public lk::Component {
public:
    lk::Ref<lk::GameObject> Notificaion;           // the notice frame
    std::vector<lk::Ref<lk::GameObject>> Notifis;  // the notice texts
    int i = 0;                                     // the notice last shown

    void SetNotifiCation(int id);  // sequence 1 to 9; any other id only stops the running one

    struct Step {
        int notice;
        float seconds;
    };
    struct Script {
        float wait;  // before the first notice
        std::vector<Step> steps;
    };
    static const std::vector<Script>& Scripts();  // sequence id - 1

private:
    lk::Sequence Play(const Script& script);
    void Show(int notice, bool shown);
};
