#pragma once
// The reward pop-ups the game asks for, and the lever pop-up's cool-down.
//
// A request opens the pop-up through PopUpmanager and pauses the game behind it (time scale 0
// after 0.3 s, unless it was answered by then); its buttons resume it. A scene without a
// PopUpmanager (a test room) only logs the request: nobody could close a pop-up there. Whoever
// needs to know what was asked for (the tests) observes the requests through
// RewardPopUps::Observe.
#include <functional>
#include <string>

#include "platform/runtime/Sequence.h"

class UiManager;

class RewardPopUps {
public:
    struct Request {
        int idSprite;        // the pop-up's number
        std::string giftId;  // the reward it offers, a name of ConstName::CheckWatchAdsPopUp
    };
    using Observer = std::function<void(const Request&)>;

    // While alive, `observer` is told of every request, after any observer registered before
    // it. Observations nest.
    class Observe {
    public:
        explicit Observe(Observer observer);
        ~Observe();
        Observe(const Observe&) = delete;
        Observe& operator=(const Observe&) = delete;

    private:
        Observer previous_;
    };

    explicit RewardPopUps(UiManager& ui) : ui_(ui) {}

    void SetPopUp(int idSprite, const std::string& giftId);
    void SetCanGat();  // pop-up 26, at most once per 20 s of game time

private:
    static Observer& Observers();
    lk::Sequence TimeSup();
    lk::Sequence PauseBehind();

    UiManager& ui_;
};
