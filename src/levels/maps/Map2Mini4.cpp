/*
 * Runs the conveyor game from power-up to the win. StartTurnLight powers the room, and
 * StartRunGame starts two sequences side by side: Spawner feeds pool items to the belt and
 * RunTimer ends the run. SetDuaBasket then leads through a chain in which each step starts the
 * next: CheckData plays the scan, Countitem shows the basket's count, RunText credits it to
 * CountItems and SetWin compares the totals. A shortfall resets the basket for more sorting, and a
 * full tally leads to StopConveyer. The runs share numberItems, oldId and IsRun.
 */
#include "levels/maps/Map2Mini4.h"

#include <algorithm>
#include <string>

#include "core/ConstName.h"
#include "core/DataController.h"
#include "core/GameController.h"
#include "interface/UiManager.h"
#include "platform/core/EntryAt.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTweens.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Reflection.h"
#include "platform/tween/Tweens.h"
#include "player/EventUi.h"

LK_REGISTER_COMPONENT(Map2Mini4) {
    using M = Map2Mini4;
    type.Field("Baskets", &M::Baskets);
    type.Field("TargetBask", &M::TargetBask);
    type.Field("Cams", &M::Cams);
    type.Field("Lights", &M::Lights);
    type.Field("ani", &M::ani);
    type.Field("Items", &M::Items);
    type.Field("switchs", &M::switchs);
    type.Field("SetObjs", &M::SetObjs);
    type.Field("CountItems", &M::CountItems);
    type.Field("CurrentItems", &M::CurrentItems);
    type.Field("light", &M::light);
    type.Field("mat", &M::mat);
    type.Field("LoadingTxt", &M::LoadingTxt);
    type.Field("Scanning", &M::Scanning);
    type.Field("CountTxt", &M::CountTxt);
    type.Field("Titles", &M::Titles);
    type.Field("VuongTronTamGiac", &M::VuongTronTamGiac);
    type.Field("CurentTxt", &M::CurentTxt);
    type.Field("oldId", &M::oldId);
    type.Field("numberItems", &M::numberItems);
    type.Field("timePlay", &M::timePlay);
    type.Field("IsRun", &M::IsRun);
    type.Field("aus", &M::aus);
    type.Method("SetMapGame", &M::SetMapGame);
    type.Method("StartTurnLight", &M::StartTurnLight);
    type.Method("StartRunGame", &M::StartRunGame);
    type.Method("RunAudio", &M::RunAudio);
    type.Method("StopAudio", &M::StopAudio);
    type.Method("SetDuaBasket", &M::SetDuaBasket);
    type.Method("CheckWin", &M::CheckWin);
}

namespace {
constexpr float kSpawnEvery = 1.5f, kRearm = 1.f;
constexpr int kKinds = 4, kShapes = 3;
constexpr glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1};

// Works for tables of references and of plain values alike: the result is a pointer to the object
// or to the int itself, and null when there is no such entry. Callers must test it before use.
template <class Table>
auto* Slot(Table& table, int i, const char* name) {
    return lk::EntryAt(table, i, name);
}

// A count of kind k of a table the scene may have left short: 0 when missing.
int CountOf(const std::vector<int>& counts, int k) {
    return k >= 0 && k < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(k)] : 0;
}
}  // namespace

void Map2Mini4::Start() {
    for (int k = 0; k < kShapes; ++k)
        if (lk::TextMesh* text = Slot(CurentTxt, k, "Map2Mini4.CurentTxt"))
            text->text = "0/" + std::to_string(CountOf(CurrentItems, k));
    if (mat) mat->textureOffset = {0.f, 0.f};
    lk::Tweens::PauseAll();
}

void Map2Mini4::SetMapGame() {
    if (GameController* game = GameController::ins.get()) game->SetMapCameras(Cams);
}

// ---- power and the run ---------------------------------------------------------------------

void Map2Mini4::StartTurnLight() {
    // The lights and levers follow on their own delays, while everything else here changes at
    // once.
    StartSequence(LightUp());
    for (int slot : {0, 6, 7}) SetTag(slot, ConstName::ItemTag);
    SetOn(8, false);
    for (int slot : {9, 10, 11}) SetOn(slot, true);
    if (lk::Animator* machinery = ani.get()) machinery->SetInteger(ConstName::Status, 1);
    // Incremental loops continue from where the last one ended, so the offset runs 0 to 2, then 2
    // to 4, and the belt never jumps back. The tween is kept in tn because StopConveyer has to
    // pause it.
    if (mat)
        tn = lk::RenderTweens::TextureOffset(*this, mat, {0.f, 2.f}, 16.f)
                 .SetLoops(lk::kEndless, lk::LoopType::Incremental)
                 .SetEase(lk::Ease::Linear);
    RunAudio();
}

// The first light comes on 1 s after power-up; the levers unlock together with the second light at
// 1.3 s.
lk::Sequence Map2Mini4::LightUp() {
    co_await lk::Wait(1.f);
    if (lk::GameObject* first = Slot(Lights, 0, "Map2Mini4.Lights")) first->SetActive(true);
    co_await lk::Wait(0.3f);
    for (const lk::Ref<Switch>& lever : switchs)
        if (Switch* s = lever.get()) s->UnLockSwitch();
    if (lk::GameObject* second = Slot(Lights, 1, "Map2Mini4.Lights")) second->SetActive(true);
}

void Map2Mini4::StartRunGame() {
    // Both sequences get the same number, which ties this spawner to this timer and to no other
    // run's.
    const int run = ++runs_;
    StartSequence(Spawner(run));
    StartSequence(RunTimer(run));
}

lk::Sequence Map2Mini4::Spawner(int run) {
    // The baskets get false here and true when RunTimer ends the run, so the two calls must stay
    // paired.
    for (const lk::Ref<MasketItem>& basket : Baskets)
        if (MasketItem* b = basket.get()) b->StartMoveAgain(false);
    while (IsRun && runsEnded_ < run) {
        // Waiting comes before spawning, so the first item appears 1.5 s into the run. It also
        // spaces out the retries when the pool has no free item.
        co_await lk::Wait(kSpawnEvery);
        if (runsEnded_ >= run) break;  // the run ended while this wait ran
        if (!SetNumber()) continue;
        // SetNumber has just checked this slot, so numberItems is in range and its item is
        // inactive.
        if (ProccesConveyor* item = Items[static_cast<size_t>(numberItems)].get()) {
            item->gameObject().SetActive(true);
            item->StartRun(GetRanDom());
        }
    }
}

lk::Sequence Map2Mini4::RunTimer(int run) {
    co_await lk::Wait(timePlay);
    // The maximum keeps the mark from moving backwards if timers of different lengths finish out
    // of order.
    runsEnded_ = std::max(runsEnded_, run);
    IsRun = false;
    // IsRun stays false for 1 s; Spawner tests it on entry and before each new wait.
    Invoke(kRearm, [this] { IsRun = true; });
    if (GameController* game = GameController::ins.get()) game->BangChuyen(false);
    if (EventUi* events = EventUi::instance.get()) events->SetStatusConveyor(false, 0);
    for (const lk::Ref<MasketItem>& basket : Baskets)
        if (MasketItem* b = basket.get()) b->StartMoveAgain(true);
}

// Finds an inactive pool item at or after numberItems and leaves its index there. The start wraps
// to 0 once it reaches the last slot: with five items, a search starting at 4 begins again at 0.
// On false, numberItems does not point to a usable item.
bool Map2Mini4::SetNumber() {
    if (Items.empty()) return false;
    const int last = static_cast<int>(Items.size()) - 1;
    if (numberItems >= last) numberItems = 0;
    for (int i = numberItems; i <= last; ++i) {
        const ProccesConveyor* item = Items[static_cast<size_t>(i)].get();
        if (item && !item->gameObject().activeSelf()) {
            numberItems = i;
            return true;
        }
    }
    return false;
}

int Map2Mini4::GetRanDom() {
    int kind;
    // Draws again until the kind differs from the last one. The initial oldId of -1 matches no
    // kind, so the first draw is open to all four. The loop can only end while kKinds is greater
    // than 1.
    do kind = lk::Random::Range(0, kKinds);
    while (kind == oldId);
    oldId = kind;
    return kind;
}

// The basket's SetChild supplies the landing place. If the index is out of range, the basket is
// missing or it returns no landing, the result falls back to TargetBask slot 0, and failing that
// to the item's own position, so the caller gets a usable point in every case.
glm::vec3 Map2Mini4::PosBasket(int Basket, lk::Transform& chil, int id) {
    MasketItem* basket = Basket >= 0 && Basket < static_cast<int>(Baskets.size())
                             ? Baskets[static_cast<size_t>(Basket)].get()
                             : nullptr;
    if (lk::Transform* landing = basket ? basket->SetChild(chil, id) : nullptr)
        return landing->position();
    lk::Log::Warning("Error");
    const lk::Transform* fallback = Slot(TargetBask, 0, "Map2Mini4.TargetBask");
    return fallback ? fallback->position() : chil.position();
}

void Map2Mini4::RunAudio() {
    if (lk::AudioSource* sound = aus.get()) sound->Play();
}

void Map2Mini4::StopAudio() {
    if (lk::AudioSource* sound = aus.get()) sound->Pause();
}

void Map2Mini4::SetTag(int slot, const char* tag) {
    if (lk::GameObject* object = Slot(SetObjs, slot, "Map2Mini4.SetObjs")) object->SetTag(tag);
}

void Map2Mini4::SetOn(int slot, bool on) {
    if (lk::GameObject* object = Slot(SetObjs, slot, "Map2Mini4.SetObjs")) object->SetActive(on);
}

// ---- the scanner and the tally ---------------------------------------------------------------

void Map2Mini4::SetDuaBasket() {
    DataController* data = DataController::ins.get();
    const int id = data ? data->GetIdBasket() : -1;
    // An id of -1 means there is no basket to scan, so nothing is touched, not even the dock's
    // tag.
    if (id == -1) return;
    UiManager* ui = UiManager::ins.get();
    if (ui) ui->SetPopUp(27, "X2Speed");
    // The dock is made inert for the length of the scan; Countitem gives the item tag back once
    // the count has been shown.
    SetTag(1, ConstName::None);
    if (ui) ui->SetHandle(2, false);
    MasketItem* basket = Slot(Baskets, id, "Map2Mini4.Baskets");
    const lk::Transform* dock = Slot(TargetBask, 1, "Map2Mini4.TargetBask");
    const lk::Transform* scanner = Slot(TargetBask, 2, "Map2Mini4.TargetBask");
    if (!basket || !dock || !scanner) return;
    basket->transform().SetPosition(dock->position());
    basket->gameObject().SetActive(true);
    // The callback holds a reference and looks the level up again when the tween ends, so nothing
    // is started on a level that no longer exists.
    lk::Ref<Map2Mini4> self(this);
    lk::Tweens::Move(basket->transform(), scanner->position(), 1.f)
        .SetEase(lk::Ease::InCubic)
        .OnComplete([self, id] {
            if (Map2Mini4* level = self.get()) level->StartSequence(level->CheckData(id));
        });
}

// The 2.5 s wait outlasts both effects: the display goes off after 2 s and the lamp goes dark
// after 2.1 s. Lengthening either one means lengthening this wait too.
lk::Sequence Map2Mini4::CheckData(int id) {
    StartSequence(LoadDing());
    co_await lk::Wait(2.5f);
    StartSequence(Countitem(id));
}

lk::Sequence Map2Mini4::LoadDing() {
    if (lk::GameObject* display = Scanning.get()) display->SetActive(true);
    ResetText();
    lk::TextMesh* dots = LoadingTxt.get();
    if (dots) dots->text = "";
    StartSequence(NhayDen());
    // Dots appear at 0.4, 0.8, 1.2 and 1.6 s, and the display closes at 2 s.
    for (int i = 0; i < 4; ++i) {
        co_await lk::Wait(0.4f);
        if (dots) dots->text += ".";
    }
    co_await lk::Wait(0.4f);
    if (lk::GameObject* display = Scanning.get()) display->SetActive(false);
}

lk::Sequence Map2Mini4::NhayDen() {
    for (const glm::vec4& colour : {kRed, kGreen, kRed, kGreen, kRed}) {
        co_await lk::Wait(0.4f);
        if (lk::Light* lamp = light.get()) lamp->color = colour;
    }
    co_await lk::Wait(0.1f);
    if (lk::Light* lamp = light.get()) lamp->color = kBlack;
}

lk::Sequence Map2Mini4::Countitem(int id) {
    co_await lk::Wait(0.5f);
    lk::GameObject* title = Slot(Titles, id, "Map2Mini4.Titles");
    if (title) title->SetActive(true);
    const MasketItem* basket = Slot(Baskets, id, "Map2Mini4.Baskets");
    // The basket's own id is also the kind asked for, so items of other kinds in it are not part
    // of this number.
    if (lk::TextMesh* count = Slot(CountTxt, id, "Map2Mini4.CountTxt"))
        count->text = std::to_string(basket ? basket->GetItem(id) : 0);
    co_await lk::Wait(2.f);
    if (title) title->SetActive(false);
    // RunText has to add the credit before its first wait, because SetWin below compares the
    // totals straight after starting it.
    StartSequence(RunText(id, id));
    SetTag(1, ConstName::ItemTag);
    SetWin(id);
}

// The total is credited at once and only the board text counts up. With 1 credited, 3 in the
// basket and 5 required, CountItems becomes 4 at once and the text steps through 2/5, 3/5 and 4/5.
lk::Sequence Map2Mini4::RunText(int idBask, int id) {
    int* credited = Slot(CountItems, id, "Map2Mini4.CountItems");
    if (!credited) co_return;
    StartSequence(MoveItems(id, 2.f));
    // The old total is kept as the starting point of the count-up, so it must be read before the
    // credit is added.
    int old = *credited;
    if (const MasketItem* basket = Slot(Baskets, idBask, "Map2Mini4.Baskets"))
        *credited += basket->GetItem(id);
    // Matches the 0.5 s the icon needs to grow and move, so the numbers start changing when it has
    // arrived.
    co_await lk::Wait(0.5f);
    lk::TextMesh* tally = Slot(CurentTxt, id, "Map2Mini4.CurentTxt");
    const int required = CountOf(CurrentItems, id);
    while (old < CountOf(CountItems, id)) {
        co_await lk::Wait(0.4f);
        old += 1;
        if (tally) tally->text = std::to_string(old) + "/" + std::to_string(required);
        // The text stops at the required number even if more was credited: 6 items against 5
        // required end at a green 5/5, while CountItems keeps 6.
        if (old == required) {
            if (tally) tally->color = kGreen;
            break;
        }
    }
}

lk::Sequence Map2Mini4::MoveItems(int id, float timeMove) {
    // Started ahead of this icon's own tween, so that the middle icon heads for the place this one
    // is about to leave.
    StartSequence(Move2Way(id, timeMove));
    lk::Transform* icon = Slot(VuongTronTamGiac, id, "Map2Mini4.VuongTronTamGiac");
    if (!icon) co_return;
    // Read before the tween starts, since it is the place the icon returns to after timeMove.
    const glm::vec3 home = icon->localPosition();
    lk::Tweens::LocalMove(*icon, glm::vec3(0.f), 0.5f).SetEase(lk::Ease::InCubic);
    lk::Tweens::Scale(*icon, glm::vec3(2.f), 0.5f).SetEase(lk::Ease::InCubic);
    co_await lk::Wait(timeMove);
    lk::Tweens::LocalMove(*icon, home, 0.5f).SetEase(lk::Ease::InCubic);
    lk::Tweens::Scale(*icon, glm::vec3(1.f), 0.5f).SetEase(lk::Ease::InCubic);
}

lk::Sequence Map2Mini4::Move2Way(int id, float timeMove) {
    // Slot 1 is the middle icon itself and has nobody to change places with, so only the outer two
    // pass.
    if (id != 0 && id != 2) co_return;
    lk::Transform* middle = Slot(VuongTronTamGiac, 1, "Map2Mini4.VuongTronTamGiac");
    const lk::Transform* moved = Slot(VuongTronTamGiac, id, "Map2Mini4.VuongTronTamGiac");
    if (!middle || !moved) co_return;
    const glm::vec3 home = middle->localPosition();
    lk::Tweens::LocalMove(*middle, moved->localPosition(), 0.5f).SetEase(lk::Ease::InCubic);
    co_await lk::Wait(timeMove);
    lk::Tweens::LocalMove(*middle, home, 0.5f).SetEase(lk::Ease::InCubic);
}

// Every shape must reach its requirement, and a surplus also counts. Totals {3, 2, 4} against {3,
// 3, 4} fail at shape 1. A missing requirement reads as 0 and is met.
bool Map2Mini4::CheckWin() const {
    for (int k = 0; k < kShapes; ++k)
        if (CountOf(CountItems, k) < CountOf(CurrentItems, k)) return false;
    return true;
}

void Map2Mini4::SetWin(int id) {
    // The dock becomes usable again here, so another basket can be scanned.
    if (!CheckWin()) {
        if (MasketItem* basket = Slot(Baskets, id, "Map2Mini4.Baskets")) basket->ResertMasket();
        SetTag(1, ConstName::ItemTag);
        return;
    }
    for (const auto* texts : {&CurentTxt, &CountTxt})
        for (const lk::Ref<lk::TextMesh>& text : *texts)
            if (lk::TextMesh* t = text.get()) t->color = kGreen;
    // Slot 1 is included because Countitem has just made the dock usable again; after a win it
    // must not accept another basket.
    for (int slot : {1, 0, 6, 7}) SetTag(slot, ConstName::None);
    SetOn(3, true);
    StartSequence(StopConveyer(2.f));
}

// The belt scroll, machinery and sound keep going for the given time after the win, then stop
// together. The slot 4 object becomes usable only at that point.
lk::Sequence Map2Mini4::StopConveyer(float time) {
    co_await lk::Wait(time);
    tn.Pause();
    if (lk::Animator* machinery = ani.get()) machinery->SetInteger(ConstName::Status, 0);
    SetTag(4, ConstName::ItemTag);
    SetOn(5, true);
    StopAudio();
}

// Clears any title left from an earlier scan before the new one is shown.
void Map2Mini4::ResetText() {
    for (const lk::Ref<lk::GameObject>& title : Titles)
        if (lk::GameObject* t = title.get()) t->SetActive(false);
}
