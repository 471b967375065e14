/*
 * Plays timed notices from a fixed table. SetNotifiCation stops what is running and picks a
 * script, Play walks its steps, and Show switches the frame and one text together. Show also
 * records the notice in i, which is how the next call finds the text an interrupted script left
 * on.
 */
#include "interface/Notifications.h"

#include "platform/core/EntryAt.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Notifications) {
    type.Field("Notificaion", &Notifications::Notificaion);
    type.Field("Notifis", &Notifications::Notifis);
    type.Field("i", &Notifications::i);
    type.Method("SetNotifiCation", &Notifications::SetNotifiCation);
}

const std::vector<Notifications::Script>& Notifications::Scripts() {
    // Each entry is the wait, then pairs of notice and seconds. The first one waits 5 s, shows
    // notice 0 for 2.5 s, 1 for 5 s and 2 for 4 s, and with two gaps of 0.1 s ends after 16.7 s.
    static const std::vector<Script> scripts = {
        {5, {{0, 2.5f}, {1, 5}, {2, 4}}},                                   // mission start
        {0, {{3, 6}, {4, 3}, {5, 3.5f}, {6, 4.5f}, {7, 4.5f}, {8, 3.5f}}},  // story point 4
        {1, {{9, 6}, {10, 2}, {11, 4.5f}, {12, 3}, {13, 4}}},               // first card door
        {0, {{14, 4}, {15, 5}}},                                            // steering wheel
        {0, {{16, 3.5f}, {17, 4}}},                                         // story point 5
        {0.2f, {{18, 3.5f}}},                                               // demon bird
        {0.2f, {{19, 2.2f}}},                                               // sheriff's finish
        {0, {{20, 1.5f}}},                                                  // drone sent
        {2, {{21, 4.5f}, {22, 5.5f}, {23, 4.5f}, {24, 3}}},                 // map-2 lift
    };
    return scripts;
}

void Notifications::SetNotifiCation(int id) {
    StopAllSequences();
    // A stopped Play never reaches the call that hides its text, so that is done here.
    if (lk::GameObject* text = lk::EntryAt(Notifis, i, "Notifications.Notifis"))
        text->SetActive(false);
    if (id < 1 || id > static_cast<int>(Scripts().size())) return;
    // Play keeps a reference to its script across the waits; the table is static, so the reference
    // stays valid.
    StartSequence(Play(Scripts()[id - 1]));
}

lk::Sequence Notifications::Play(const Script& script) {
    if (script.wait > 0) co_await lk::Wait(script.wait);
    for (size_t k = 0; k < script.steps.size(); ++k) {
        if (k > 0) co_await lk::Wait(0.1f);
        Show(script.steps[k].notice, true);
        co_await lk::Wait(script.steps[k].seconds);
        Show(script.steps[k].notice, false);
    }
}

void Notifications::Show(int notice, bool shown) {
    if (lk::GameObject* frame = Notificaion.get()) frame->SetActive(shown);
    if (lk::GameObject* text = lk::EntryAt(Notifis, notice, "Notifications.Notifis"))
        text->SetActive(shown);
    // Hiding leaves i alone, so it still names the last text shown.
    if (shown) i = notice;
}
