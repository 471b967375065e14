#pragma once
// Spaces interstitials by a cool-down (ManagerAds::timeShowAds of game time). On demand,
// RunInterIn shows one only once the cool-down has run out. The automatic way, live only while
// CheckShowPopUp is clear (it is set on the first frame), shows the "ADS IN 3..0" banner when the
// cool-down has run out and then the interstitial. Starts over with every load of the game scene.
#include <map>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class RunInter : public lk::Component {
public:
    static inline lk::Ref<RunInter> ins;

    bool CheckFirst = false;
    float timeRun = 0;
    float timeRemote = 10;
    bool CheckShowPopUp = true;
    bool CheckShowAds = false;
    bool checkRun = true;
    lk::Ref<lk::GameObject> ShowInter;
    lk::Ref<lk::ui::Text> TimRunTxt;
    using Setter = void (RunInter::*)(float);
    std::map<std::string, Setter> actions;

    void Awake() override;
    void Start() override;
    void Update() override;

    void RunInterIn();
    lk::Sequence ShowInterAds(int time);
    void FncEnglish(float time);
    void FncVietnamese(float time);
    void FncSpanish(float time);
    void FncPortuguese(float time);
    void FncIndonesian(float time);
    void FncRussian(float time);

private:
    void SetCount(const char* prefix, float time);
};
