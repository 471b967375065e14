/*
 * Starts analytics and the social SDK independently of each other as soon as the component wakes.
 * Both finish through callbacks, and the social ones call back into this object, so it has to live
 * as long as the SDK may use them.
 */
#include "monetisation/InitServices.h"

#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Analytics.h"
#include "platform/services/Social.h"

LK_REGISTER_COMPONENT(InitServices) {
    type.Method("InitAnalytics", &InitServices::InitAnalytics);
    type.Method("InitSocial", &InitServices::InitSocial);
}

void InitServices::Awake() {
    InitAnalytics();
    InitSocial();
}

void InitServices::InitAnalytics() {
    // The check completes on a worker thread: it only enables collection and logs.
    lk::Analytics::CheckAndFixDependenciesAsync([](lk::DependencyStatus status) {
        // Collection is switched on whatever the status; a bad status only adds the error line.
        lk::Analytics::SetCollectionEnabled(true);
        if (status != lk::DependencyStatus::Available)
            lk::Log::Error("Could not resolve all analytics dependencies: unavailable");
    });
}

void InitServices::InitSocial() {
    // An SDK that is already up needs just the activation; a second Init is avoided.
    if (lk::Social::IsInitialized()) {
        lk::Social::ActivateApp();
        return;
    }
    lk::Social::Init([this] { InitCallback(); }, [this](bool shown) { OnHideGame(shown); });
}

void InitServices::InitCallback() {
    // Being called back doesn't prove success, so the SDK's state is asked again.
    if (lk::Social::IsInitialized()) lk::Social::ActivateApp();
    else lk::Log::Info("Failed to Initialize the social SDK");
}

// Hiding the game freezes scaled time; showing it sets the scale to 1, whatever it was before.
void InitServices::OnHideGame(bool isGameShown) { lk::Time::SetTimeScale(isGameShown ? 1.f : 0.f); }
