/*
 * Holds a build flag that other code reads through the static Active, which answers false as long
 * as no instance has woken.
 */
#include "monetisation/CheckMarketing.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Settings.h"

LK_REGISTER_COMPONENT(CheckMarketing) { type.Field("IsMarketing", &CheckMarketing::IsMarketing); }

void CheckMarketing::Awake() {
    instance = this;
    IsMarketing = lk::Settings::GetBool("marketing", IsMarketing);
    // Keeps the object across scene loads, so Active goes on answering from it.
    lk::DontDestroyOnLoad(gameObject());
}

bool CheckMarketing::Active() {
    const CheckMarketing* marketing = instance.get();
    return marketing && marketing->IsMarketing;
}
