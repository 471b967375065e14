/*
 * Spaces out interstitials with a cool-down, timeRun, and offers two ways to them. While
 * CheckShowPopUp is set, ads come only through RunInterIn, which shows one directly if the
 * cool-down is over. With it cleared, Update waits out the cool-down and starts ShowInterAds, a
 * visible count-down that ends in an ad and sets timeRun again. CheckShowAds marks a running
 * count-down, so Update doesn't start another.
 */
#include "monetisation/RunInter.h"

#include <sstream>

#include "core/Pref.h"
#include "monetisation/ManagerAds.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(RunInter) {
    using R = RunInter;
    type.Field("CheckFirst", &R::CheckFirst);
    type.Field("timeRun", &R::timeRun);
    type.Field("timeRemote", &R::timeRemote);
    type.Field("CheckShowPopUp", &R::CheckShowPopUp);
    type.Field("CheckShowAds", &R::CheckShowAds);
    type.Field("checkRun", &R::checkRun);
    type.Field("ShowInter", &R::ShowInter);
    type.Field("TimRunTxt", &R::TimRunTxt);
    type.Method("RunInterIn", &R::RunInterIn);
}

namespace {

float CoolDown() {
    const ManagerAds* ads = ManagerAds::ins.get();
    // Ten seconds stand in when no ad manager has woken.
    return ads ? ads->timeShowAds : 10.f;
}

void ShowInterstitial() {
    if (ManagerAds* ads = ManagerAds::ins.get()) ads->ShowInterstitial(nullptr);
}

}  // namespace

void RunInter::Awake() {
    ins = this;
}

void RunInter::Start() {
    checkRun = true;
    // The keys have to match what Pref::GetLanguage returns, as ShowInterAds looks the writer up
    // by that text.
    actions = {{"English", &RunInter::FncEnglish},       {"Vietnamese", &RunInter::FncVietnamese},
               {"Spanish", &RunInter::FncSpanish},       {"Portuguese", &RunInter::FncPortuguese},
               {"Indonesian", &RunInter::FncIndonesian}, {"Russian", &RunInter::FncRussian}};
    CheckShowPopUp = true;
    // Starting at 0 lets the first RunInterIn show an ad without waiting.
    timeRun = 0;
    // Read once here for the visible count-down's cool-down; RunInterIn asks CoolDown afresh each
    // time.
    timeRemote = CoolDown();
}

void RunInter::Update() {
    const float dt = lk::Time::deltaTime();
    if (CheckShowPopUp) {
        // The cool-down stands still until the first RunInterIn has set CheckFirst.
        if (CheckFirst && timeRun > 0) timeRun -= dt;
        return;
    }
    if (CheckShowAds || !checkRun) return;
    if (timeRun > 0) {
        timeRun -= dt;
        return;
    }
    StartSequence(ShowInterAds(3));
    CheckShowAds = true;
    if (lk::GameObject* banner = ShowInter.get()) banner->SetActive(true);
}

void RunInter::RunInterIn() {
    CheckFirst = true;
    // A call during the cool-down is dropped, not remembered for later.
    if (timeRun > 0) return;
    ShowInterstitial();
    timeRun = CoolDown();
}

lk::Sequence RunInter::ShowInterAds(int time) {
    // A language without an entry leaves the label's text as it was.
    if (auto it = actions.find(Pref::GetLanguage()); it != actions.end())
        (this->*(it->second))(static_cast<float>(time));
    co_await lk::Wait(1);
    auto hideBanner = [this] {
        if (lk::GameObject* banner = ShowInter.get()) banner->SetActive(false);
        CheckShowAds = false;
        timeRun = timeRemote;
    };
    // Each step shows its number for a second, then starts the next: from 3 the label reads 3, 2,
    // 1, 0, and the ad is requested about four seconds after the start.
    if (time <= 0) {
        ShowInterstitial();
        hideBanner();
    } else if (checkRun) {
        StartSequence(ShowInterAds(time - 1));
    } else {
        // checkRun was cleared during the count: the banner goes and the cool-down starts without
        // an ad, then checkRun is set again so that Update can start the next count.
        hideBanner();
        checkRun = true;
    }
}

void RunInter::SetCount(const char* prefix, float time) {
    std::ostringstream shortest;
    shortest << time;  // "3", not "3.0"
    if (lk::ui::Text* text = TimRunTxt.get()) text->SetText(prefix + shortest.str());
}

void RunInter::FncEnglish(float time) {
    SetCount("ADS IN ", time);
}
void RunInter::FncVietnamese(float time) {
    SetCount("QUẢNG CÁO TRONG ", time);
}
void RunInter::FncSpanish(float time) {
    SetCount("ANUNCIOS EN ", time);
}
void RunInter::FncPortuguese(float time) {
    SetCount("ANÚNCIOS EM ", time);
}
void RunInter::FncIndonesian(float time) {
    SetCount("IKLAN DI ", time);
}
void RunInter::FncRussian(float time) {
    SetCount("РЕКЛАМА В ", time);
}
