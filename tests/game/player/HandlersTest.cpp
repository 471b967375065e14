// The item handlers with the game's managers and the HUD: what each press changes, and the
// presses whose precondition fails doing nothing.
#include <string>
#include <vector>
#include "TestPaths.h"

#include "core/DataController.h"
#include "core/GameController.h"
#include "core/Pref.h"
#include "game/GameTestSupport.h"
#include "interface/UiManager.h"
#include "levels/Btn_OpenDoor.h"
#include "levels/OpenDoor.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NightVision.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Layers.h"
#include "platform/ui/Text.h"
#include "player/EventUi.h"
#include "player/Items.h"
#include "player/ProccessRayCast.h"

namespace {

// Scene with the managers, the HUD and an "Items" parent, under which the tests find or create
// what they press.
constexpr const char* kScene = LK_TEST_DIR "/fixtures/scenes/interaction_handlers.json";

class HandlersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The layer is defined before the scene loads; the wire panel test expects its panel to
        // end up on it by name.
        lk::Layers::Define(10, "ETC");
        world.AddSystem<lk::PhysicsSystem>();
        world.AddSystem<lk::RenderSystem>(world);
        lk::Time::SetTimeScale(1);
        // Stored before Load(), because the scene decides on its first frame whether this is a new
        // or a resumed game.
        Pref::SetPointSave(1);  // a resumed game: no intro, no first-interaction tutorial
        Load();
        data = DataController::ins.get();
        ui = UiManager::ins.get();
        ASSERT_TRUE(events && game && data && ui);
    }
    // Loads the fixture and runs its first frame.
    void Load() {
        // Loading again replaces the scene's objects, so the pointers to its managers are fetched
        // anew after the first frame; ones kept from before the load must not be used. `data` is
        // not fetched here but in SetUp.
        ASSERT_TRUE(LoadScene(kScene));
        Frames(1);
        events = EventUi::instance.get();
        game = GameController::ins.get();
        ui = UiManager::ins.get();
    }
    void TearDown() override {
        // The layer table is static, so the name defined in SetUp is removed for later tests.
        lk::Layers::ResetToBuiltIn();
        GameTest::TearDown();
    }

    // An item of this kind selected, as the probe would hand it over.
    Items& Select(const std::string& name, IdItem kind) {
        // An object already under Items is reused, even one hidden by an earlier press; otherwise
        // a tagged one is created there. Its kind is overwritten in both cases.
        lk::GameObject* o = world.Find("Items/" + name);
        if (!o) {
            o = &world.CreateObject(name, world.Find("Items"));
            o->SetTag("item");
            o->AddComponent<Items>();
        }
        Items& items = *o->GetComponent<Items>();
        items.IdItem = kind;
        // Selects without the ray. The item is returned so that a test can still set fields such
        // as IdCard or IdPopUp before ClickInteract, which reads them at the press.
        events->SetItem(o->transform());
        return items;
    }
    // For items that need no further fields: selects and presses in one go.
    Items& Press(const std::string& name, IdItem kind) {
        Items& items = Select(name, kind);
        events->ClickInteract();
        return items;
    }
    // The reward pop-ups asked for since the last call, as "id:reward".
    std::vector<std::string> NewPopUps() {
        // PopUps() holds the whole history, so the part already returned is cut off: with three
        // entries and two seen, only the third comes back. This needs the history to grow only;
        // clearing it during a test would leave popUpsSeen_ past its end.
        std::vector<std::string> all = PopUps();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(popUpsSeen_), all.end());
        popUpsSeen_ = all.size();
        return fresh;
    }
    using List = std::vector<std::string>;
    // Compares whole names, so "PICKUP_Pin_1" does not match a longer name that begins the same
    // way.
    int Sent(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events()) n += e == name;
        return n;
    }

    size_t popUpsSeen_ = 0;
    EventUi* events = nullptr;
    GameController* game = nullptr;
    DataController* data = nullptr;
    UiManager* ui = nullptr;
};

TEST_F(HandlersTest, SelectingShowsTheInteractButtonAndThePressHidesIt) {
    Select("Card", IdItem::Card);
    EXPECT_TRUE(Shown(ui->Btn_interact));
    events->ClickInteract();
    EXPECT_FALSE(Shown(ui->Btn_interact));
    // -1 stands for no item selected.
    EXPECT_EQ(events->idItem, -1);
}

TEST_F(HandlersTest, ACardIsCountedOnTheHudAndHiddenWithItsPickUpEvent) {
    Items& card = Select("Card", IdItem::Card);
    card.IdCard = IdCardItem::Card3;
    events->ClickInteract();
    // Cards are counted per kind from index 0, so Card3 lands in card[2]. The HUD text is the
    // total, which is why a card of another selection raises it to 2 below.
    EXPECT_EQ(game->card[2], 1);
    EXPECT_EQ(ui->CountCard->text, "1");
    EXPECT_FALSE(card.gameObject().activeSelf());
    EXPECT_EQ(Sent("PICKUP_Card"), 1);
    EXPECT_EQ(NewPopUps(), List{});  // IdPopUp -1: none
    // A card asks for a pop-up only if its IdPopUp names one; 5 gives "5:X2Speed".
    Select("Card2", IdItem::Card).IdPopUp = 5;
    events->ClickInteract();
    EXPECT_EQ(ui->CountCard->text, "2");
    EXPECT_EQ(NewPopUps(), List{"5:X2Speed"});
}

TEST_F(HandlersTest, PinsAreNumberedByTheirNamesAndTheFirstTakenIsPinOne) {
    Press("Pin1", IdItem::pin);
    EXPECT_TRUE(game->pins[1]->CheckPin);
    EXPECT_FALSE(game->pins[0]->CheckPin);
    // The slot comes from the object's name but the event number from the order of taking: Pin1
    // fills pins[1] and sends 1, then Pin0 fills pins[0] and sends 2. The pop-up follows the order
    // too, 0 and then 1.
    EXPECT_EQ(Sent("PICKUP_Pin_1"), 1);
    EXPECT_TRUE(events->FirstPin);
    EXPECT_EQ(NewPopUps(), List{"0:Get1Pin"});
    Press("Pin0", IdItem::pin);
    EXPECT_TRUE(game->pins[0]->CheckPin);
    EXPECT_EQ(Sent("PICKUP_Pin_2"), 1);
    EXPECT_EQ(NewPopUps(), List{"1:X2Speed"});
}

TEST_F(HandlersTest, APinWhoseNameCarriesNoNumberIsLeftAlone) {
    // With no number there is no slot to fill, so the press changes nothing: the pin stays visible
    // and neither an event nor a pop-up is sent.
    Items& pin = Press("PinX", IdItem::pin);
    EXPECT_TRUE(pin.gameObject().activeSelf());
    EXPECT_FALSE(events->FirstPin);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(NewPopUps(), List{});
}

TEST_F(HandlersTest, TheDroneUnlocksExactlyWhenTheThirdOfPinsAndControllerIsTaken) {
    // The controller comes first, in the middle and last, so the unlock cannot depend on which of
    // the three completes the set.
    const std::vector<std::vector<std::pair<const char*, IdItem>>> orders = {
        {{"Controller", IdItem::Controller}, {"Pin0", IdItem::pin}, {"Pin1", IdItem::pin}},
        {{"Pin0", IdItem::pin}, {"Controller", IdItem::Controller}, {"Pin1", IdItem::pin}},
        {{"Pin1", IdItem::pin}, {"Pin0", IdItem::pin}, {"Controller", IdItem::Controller}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front().first);
        // Each order is a new game: the events are cleared and the scene reloaded, so the
        // controller's event is counted once per order.
        lk::Analytics::Reset();
        Load();
        for (size_t i = 0; i < order.size(); ++i) {
            // Checked before every press, so the drone must still be locked with none, one and two
            // of the three taken.
            EXPECT_FALSE(game->CheckDrone);
            EXPECT_FALSE(Shown(ui->UiDroneBtn));
            Press(order[i].first, order[i].second);
            Frames(1);
        }
        EXPECT_TRUE(game->CheckDrone);
        EXPECT_TRUE(game->CheckDieuKhien);
        EXPECT_TRUE(Shown(ui->UiDroneBtn));
        EXPECT_TRUE(Shown(ui->dieuKhien));
        EXPECT_EQ(Sent("PICKUP_Controller"), 1);
    }
}

TEST_F(HandlersTest, TheControllersPopUpOffersTheItemsReward) {
    // The gift is set on the item after selection and changes the reward in the request: GetAllPin
    // is asked for as "Get1Pin".
    Select("Controller", IdItem::Controller).EnumGetGift = EnumGetGift::GetAllPin;
    events->ClickInteract();
    EXPECT_EQ(NewPopUps(), List{"2:Get1Pin"});
}

TEST_F(HandlersTest, EggsShowTheirCountOutOfThree) {
    for (const char* expected : {"1/3", "2/3", "3/3"}) {
        // The first character of the expected text names the egg, so "2/3" presses "Egg2" and each
        // pass takes a different object.
        Items& egg = Press(std::string("Egg") + expected[0], IdItem::Egg);
        EXPECT_FALSE(egg.gameObject().activeSelf());
        EXPECT_EQ(ui->TextUi[1]->text, expected);
        EXPECT_TRUE(Shown(ui->IconUi[2]));
    }
    EXPECT_EQ(data->eggs, 3);
    EXPECT_EQ(Sent("PICKUP_EGG"), 3);
    EXPECT_EQ(NewPopUps(), List{"9:X2Speed"});  // the first egg's
}

TEST_F(HandlersTest, HammerStairPieceAndLooseWheelAreCarried) {
    Items& hammer = Press("Hammer", IdItem::Bua);
    EXPECT_TRUE(data->SetBua);
    EXPECT_TRUE(Shown(ui->IconUi[1]));
    EXPECT_FALSE(hammer.gameObject().activeSelf());
    Press("Piece", IdItem::ThangGay);
    EXPECT_EQ(data->ManhCauThang, 1);
    EXPECT_EQ(ui->TextUi[0]->text, "1");
    Press("Wheel", IdItem::VoLangGet);
    EXPECT_EQ(data->VoLang, 1);
    // One request per item in the order pressed: hammer 10, stair piece 11, wheel 14.
    EXPECT_EQ(NewPopUps(), (List{"10:X2Speed", "11:CLAIMX2", "14:X2Speed"}));
    for (const char* label : {"PICKUP_BUA", "PICKUP_THANG_GAY", "PICKUP_VOLANG"})
        EXPECT_EQ(Sent(label), 1) << label;
}

TEST_F(HandlersTest, ALampIsTakenOnlyWhenNoneIsCarried) {
    Items& first = Select("Lamp2", IdItem::DenLap);
    first.IdItemMap2 = IdItemMap2::Light2;
    events->ClickInteract();
    // ItemsMap2 holds the index of the lamp carried, or -1 for none. Light2 has index 1, and
    // ItemsActive is marked at the same index.
    EXPECT_EQ(data->ItemsMap2, 1);
    EXPECT_EQ(data->ItemsActive[1], 1);
    EXPECT_FALSE(first.gameObject().activeSelf());
    Items& second = Select("Lamp4", IdItem::DenLap);
    second.IdItemMap2 = IdItemMap2::Light4;
    events->ClickInteract();
    // The refused lamp stays in the scene and its slot, index 3 for Light4, stays 0; the event and
    // pop-up counts below show that only the first lamp was taken.
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(data->ItemsActive[3], 0);
    EXPECT_EQ(Sent("PICKUP_LIGHT"), 1);
    EXPECT_EQ(NewPopUps(), List{"19:X2Speed"});
}

TEST_F(HandlersTest, ASocketIsLitOnlyWithALampCarried) {
    Items& socket = Select("Socket", IdItem::Place_lights);
    socket.IdLightDone = IdLightDone::LightDone3;
    events->ClickInteract();
    // LightDone3 maps to index 2. Without a lamp the socket keeps its "item" tag and can be tried
    // again.
    EXPECT_EQ(data->LightDone[2], 0);
    EXPECT_EQ(socket.gameObject().tag(), "item");
    EXPECT_EQ(NewPopUps(), List{});
    // Puts a lamp straight into the player's hands, with no pick-up event or pop-up to account
    // for.
    data->SetItemsMap2(1, true, 0);
    Select("Socket", IdItem::Place_lights);
    events->ClickInteract();
    EXPECT_EQ(data->LightDone[2], 1);
    // Lighting the socket uses up the lamp, and the changed tag marks the socket as finished.
    EXPECT_EQ(data->ItemsMap2, -1);
    EXPECT_EQ(socket.gameObject().tag(), "none");
    EXPECT_EQ(NewPopUps(), List{"20:X2Speed"});
}

TEST_F(HandlersTest, TakingLampOneStoresCheckpointTwelveOnlyFromCheckpointTen) {
    // The neighbours 9 and 11 show that the step to 12 is tied to exactly 10 and not to a range.
    for (int stored : {9, 10, 11}) {
        SCOPED_TRACE(stored);
        // The lamp from the previous pass would still be carried and would block this one.
        data->ItemsMap2 = -1;
        Pref::SetPointSave(stored);
        Pref::SetCheckSave(0);
        Items& lamp = Select("Lamp1", IdItem::DenLap);
        lamp.IdItemMap2 = IdItemMap2::Light1;
        // The same object is reused in each pass, and the previous pick-up hid it.
        lamp.gameObject().SetActive(true);
        events->ClickInteract();
        EXPECT_EQ(Pref::GetPointSave(), stored == 10 ? 12 : stored);
        EXPECT_EQ(Pref::GetCheckSave(), stored == 10 ? 1 : 0);
    }
}

TEST_F(HandlersTest, ALeverStoresItsRoomAndOnlySomeRoomsOfferAPopUp) {
    struct Case {
        IdRoom room;
        const char* popUp;
    };
    Seconds(4.2f);  // the resumed game's fade-in from black is over
    // An empty string means that no pop-up is expected for that room.
    for (const Case& c : {Case{IdRoom::RoomPref9, ""}, Case{IdRoom::RoomPref11, "23:X2Speed"},
                          Case{IdRoom::RoomPref10, "18:X2Speed"},
                          Case{IdRoom::RoomPref8, "24:X2Speed"}, Case{IdRoom::RoomPref4, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.room));
        // The map change must start from a hidden screen, or finding it shown at the end of the
        // pass would prove nothing.
        ASSERT_FALSE(Shown(ui->UiConvertMap));
        // Cleared so that the 1 expected below comes from this lever. The stored checkpoint is the
        // numeric value of the room itself.
        Pref::SetCheckSave(0);
        Items& lever = Select("Lever", IdItem::CanGat);
        lever.IdRoom = c.room;
        events->ClickInteract();
        EXPECT_EQ(Pref::GetPointSave(), static_cast<int>(c.room));
        EXPECT_EQ(Pref::GetCheckSave(), 1);
        EXPECT_EQ(events->item.get(), nullptr);
        EXPECT_EQ(NewPopUps(), *c.popUp ? List{c.popUp} : List{});
        Frames(1);
        EXPECT_TRUE(Shown(ui->UiConvertMap));  // the map change has started
        // Stopping the sequence leaves its screen up, so the next line hides it by hand for the
        // following pass.
        events->StopAllSequences();            // no reload of the scene in this test
        ui->UiConvertMap->SetActive(false);
    }
}

TEST_F(HandlersTest, TheWirePanelEntersTapModeAndItsExitButtonLeavesIt) {
    ProccessRayCast* probe = events->ProccessRayCast.get();
    Items& panel = Press("Panel", IdItem::BangDien);
    EXPECT_TRUE(probe->CheckNoiDay);
    EXPECT_EQ(panel.gameObject().layer(), lk::Layers::NameToLayer("ETC"));
    EXPECT_TRUE(Shown(ui->Btn_exit));
    EXPECT_FALSE(Shown(ui->MissionTitle));
    EXPECT_EQ(NewPopUps(), List{"4:ConnectX2"});  // the first time in this scene
    // Any value but 0 would do; it makes the reset on exit visible.
    game->Count = 2;
    events->Btn_Exit();
    EXPECT_FALSE(probe->CheckNoiDay);
    EXPECT_FALSE(Shown(ui->Btn_exit));
    EXPECT_EQ(game->Count, 0);  // the exit resets the wire-contact count
    EXPECT_EQ(NewPopUps(), List{"8:ConnectAll"});
}

TEST_F(HandlersTest, TheDroneButtonSwitchesModesWithTheNightVisionAndTheProbe) {
    ProccessRayCast* probe = events->ProccessRayCast.get();
    lk::NightVision* filter = events->camFiter.get();
    events->Drone();
    Frames(1);
    // CheckPlayer is true while the player is controlled and false in drone mode. The second press
    // must undo every change of the first, the probe included.
    EXPECT_FALSE(game->CheckPlayer);
    EXPECT_TRUE(filter->enabled());
    EXPECT_FALSE(probe->enabled());
    EXPECT_TRUE(Shown(game->cameras[1]));
    EXPECT_FALSE(events->setCamControlDrone->moveCamPath);  // the drone's view follows the drag
    events->Drone();
    Frames(1);
    EXPECT_TRUE(game->CheckPlayer);
    EXPECT_FALSE(filter->enabled());
    EXPECT_TRUE(probe->enabled());
    EXPECT_TRUE(events->setCamControlDrone->moveCamPath);
}

TEST_F(HandlersTest, DroneButtonsAreSelectableOnlyInDroneMode) {
    lk::GameObject& button = world.CreateObject("DoorButton");
    button.SetTag("DroneMove");
    // Three units ahead on +Z, in the path of the probe's ray; the collider added below is what
    // the ray can meet.
    button.transform().SetPosition({0, 0, 3});
    button.AddComponent<lk::BoxCollider>();
    button.AddComponent<Items>().IdItem = IdItem::NutBamDrone;
    ProccessRayCast* probe = events->ProccessRayCast.get();
    // The main camera follows the live slot, which looks along +Z.
    Frames(2);
    // The ray does hit the button, but while CheckDrone is false the hit leads to no selection and
    // no HUD button.
    EXPECT_TRUE(probe->CheckInteract);
    EXPECT_FALSE(Shown(ui->Btn_DroneMove));
    EXPECT_EQ(events->item.get(), nullptr);
    button.SetActive(false);  // the ray meets nothing: the selection ends
    Frames(2);
    EXPECT_FALSE(probe->CheckInteract);
    // Set while the button is hidden, so that its return is a new hit, judged with the drone
    // unlocked.
    game->CheckDrone = true;
    button.SetActive(true);
    Frames(2);
    EXPECT_TRUE(Shown(ui->Btn_DroneMove));
    EXPECT_EQ(events->item.get(), button.GetComponent<Items>());
    events->ClickMoveDrone();
    EXPECT_FALSE(Shown(ui->Btn_DroneMove));
    EXPECT_EQ(events->idItem, -1);
}

// A door button remembered at selection asks its door to open, unless it was pressed already.
TEST_F(HandlersTest, ADoorButtonOpensItsDoorUnlessItIsPressedAlready) {
    lk::GameObject& doorObject = world.CreateObject("Door");
    OpenDoor& door = doorObject.AddComponent<OpenDoor>();
    door.animator = &doorObject.AddComponent<lk::Animator>();
    lk::GameObject& buttonObject = world.CreateObject("DoorButton", world.Find("Items"));
    buttonObject.SetTag("item");
    buttonObject.AddComponent<Items>();
    Btn_OpenDoor& button = buttonObject.AddComponent<Btn_OpenDoor>();
    button.OpenDoor = &door;
    // Gives the new components a first frame before anything is pressed.
    Frames(1);

    button.Open = true;
    Press("DoorButton", IdItem::NutBam);
    // The button is remembered even though it is already pressed; it is the door that must not
    // react, so its status stays 0 after two frames.
    EXPECT_EQ(events->openDoor.get(), &button);
    Frames(2);
    EXPECT_EQ(door.animator->GetInteger("status"), 0) << "pressed already: the door stays";

    button.Open = false;
    Press("DoorButton", IdItem::NutBam);
    Frames(2);
    EXPECT_EQ(door.animator->GetInteger("status"), 1);
    // The remembered button outlives the press and is dropped by this reset.
    events->ResetEventUi();
    EXPECT_EQ(events->openDoor.get(), nullptr);
}

TEST_F(HandlersTest, TimedOperationsWaitTheirTime) {
    ProccessRayCast* probe = events->ProccessRayCast.get();
    events->SetStatusConveyor(true, 0.5f);
    // Checked on both sides of the delay: at 0.4 s the conveyor is still off, at 0.55 s it is on,
    // for a delay of 0.5 s.
    Seconds(0.4f);
    EXPECT_FALSE(probe->Conveyor());
    Seconds(0.15f);
    EXPECT_TRUE(probe->Conveyor());
    // The last argument is the delay: nothing is asked for after 0.9 s, and the request is there
    // by 1.05 s.
    events->startPopUp(3, "CLAIMX2", 1);
    Seconds(0.9f);
    EXPECT_EQ(NewPopUps(), List{});
    Seconds(0.15f);
    EXPECT_EQ(NewPopUps(), List{"3:CLAIMX2"});
}

}  // namespace
