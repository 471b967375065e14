#include "monetisation/AdCard.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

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
            return "REWARDED AD";
        case lk::AdKind::AppOpen:
            return "APP-OPEN AD";
        default:
            return "ADVERTISEMENT";
    }
}

std::string CountdownOf(const lk::AdCard& card) {
    const int left = static_cast<int>(std::ceil(card.SecondsLeft()));
    if (card.kind == lk::AdKind::Rewarded)
        return card.rewarded ? "Reward earned. Close to collect it."
                             : "Reward in " + std::to_string(left) + " s. Closing now gives none.";
    return left > 0 ? "Ends in " + std::to_string(left) + " s" : "You may close this card.";
}

}  // namespace

void AdCard::Update() {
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
