#pragma once
// The reward pop-ups of the game scene: pop-up `id` (0 to 28) offers the reward named by its key
// (a name of ConstName::CheckWatchAdsPopUp) for watching a rewarded video. UiManager::SetPopUp
// opens one and pauses the game; its watch and close buttons are the play flow's
// (EventUi::WatchAdsPopUp, EventUi::ClosedPopup), which grant through WatchAds or close through
// SetPopUp(). A reward is granted at most once per opening.
//
// Published as `Instance` when it wakes; starts over with every load of the game scene.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class PopUpmanager : public lk::Component {
public:
    static inline lk::Ref<PopUpmanager> Instance;

    lk::Ref<lk::GameObject> Container;
    std::vector<lk::Ref<lk::GameObject>> PopUps;  // by pop-up id
    int idPopup = 0;
    std::string WatchAdsPopUp;  // the open pop-up's reward key; empty when none is pending
    std::map<std::string, std::function<void()>> actions;  // reward key -> reward

    void Awake() override;
    void Start() override;  // fills `actions`

    void SetPopUp(int id, const std::string& popup);  // open
    void WatchAds();                                  // close and grant
    void SetPopUp();                                  // close without a reward
    void ClosedPopup();                               // hide the pop-up and its container
    bool isOpen() const;
};
