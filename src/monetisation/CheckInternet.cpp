/*
 * Publishes itself on waking and samples reachability in Start, so the flag is no measurement
 * before then and doesn't follow later network changes.
 */
#include "monetisation/CheckInternet.h"

#include "platform/scene/Reflection.h"
#include "platform/services/SystemInfo.h"

LK_REGISTER_COMPONENT(CheckInternet) { type.Field("checkInternet", &CheckInternet::checkInternet); }

void CheckInternet::Awake() { instance = this; }

void CheckInternet::Start() {
    checkInternet = lk::SystemInfo::Reachability() != lk::NetworkReachability::NotReachable;
}
