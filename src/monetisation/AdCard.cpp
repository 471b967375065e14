/*
 * Mirrors the bound service's current card onto the panel by polling it every frame. Update reads
 * the card, switches the panel to match, then writes the title and the count-down line again, so
 * no state is kept here beyond the service pointer. Close only passes the press on; the panel goes
 * off in a later Update, once the service reports no card.
 */
#include "monetisation/AdCard.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"

LK_REGISTER_COMPONENT(AdCard) {
    type.Field("panel", &AdCard::panel);
    type.Field("title", &AdCard::title);
    type.Field("countdown", &AdCard::countdown);
    type.Method("Close", &AdCard::Close);
}

namespace {

std::string TitleOf(lk::AdKind kind) {
    switch (kind) {
        case lk::AdKind::Rewarded:
            return lk::Localization::Get("ad_title_rewarded");
        case lk::AdKind::AppOpen:
            return lk::Localization::Get("ad_title_appopen");
        default:
            return lk::Localization::Get("ad_title_interstitial");
    }
}

// The table's text of `key` with its "{s}" standing for the seconds left.
std::string WithSeconds(std::string_view key, int seconds) {
    // Replaces the first marker only; a text without one comes back unchanged.
    std::string text = lk::Localization::Get(key);
    if (const size_t at = text.find("{s}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(seconds));
    return text;
}

std::string CountdownOf(const lk::AdCard& card) {
    // Rounding up keeps a started second on view: 4.2 left shows 5, 0.3 shows 1, and 0 comes only
    // when no time is left, which is when the may-close text takes over.
    const int left = static_cast<int>(std::ceil(card.SecondsLeft()));
    if (card.kind == lk::AdKind::Rewarded)
        return card.rewarded ? lk::Localization::Get("ad_reward_earned")
                             : WithSeconds("ad_reward_in", left);
    return left > 0 ? WithSeconds("ad_ends_in", left) : lk::Localization::Get("ad_may_close");
}

}  // namespace

void AdCard::Update() {
    // Before Bind has run service_ is null, which counts as no card, so the panel is turned off.
    const auto* card = service_ ? &service_->card() : nullptr;
    const bool shown = card && card->has_value();
    if (lk::GameObject* p = panel.get())
        if (p->activeSelf() != shown) p->SetActive(shown);
    if (!shown) return;
    if (lk::ui::Text* t = title.get()) t->SetText(TitleOf((*card)->kind));
    if (lk::ui::Text* t = countdown.get()) t->SetText(CountdownOf(**card));
}

void AdCard::Close() {
    if (service_) service_->Close();
}
