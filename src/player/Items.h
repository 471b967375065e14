#pragma once
// What an interactable object is, and the per-kind numbers its handler reads.
//
// Every object tagged "item" or "DroneMove" carries an Items component; the view probe hands the
// object to EventUi, which dispatches on IdItem. The numeric values of the enumerations are fixed:
// scenes set them per object and the dispatch table is keyed by them.
#include <vector>

#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Enum.h"

// The kind of an interactable object; the key of EventUi's dispatch table (4 and 5 have none).
LK_ENUM(IdItem, Card = 0, Controller = 1, pin = 2, NutBamDrone = 3, DayDien = 4, NoiDay = 5,
        BangDien = 6, Egg = 7, VoLang = 8, NutBam = 9, NapThang = 10, ThangGay = 11, Bua = 12,
        VoLangSet = 13, VoLangGet = 14, Stone = 15, NutElevator = 16, DayCap = 17, DatTrung = 18,
        CanGat = 19, DenLap = 20, Place_lights = 21, Switch = 22, CallCap = 23, BangChuyen = 24,
        Basket = 25, DatBasket = 26);

// The reward an item's pop-up offers: an index into ConstName::CheckWatchAdsPopUp.
LK_ENUM(EnumGetGift, X2Speed = 0, GetAllPin = 1);

// Which key card an item is, and which card a door button requires.
LK_ENUM(IdCardItem, Card1 = 0, Card2 = 1, Card3 = 2, Card4 = 3, Card5 = 4);
LK_ENUM(IdCard, Card1 = 0, Card2 = 1, Card3 = 2, Card4 = 3, Card5 = 4);

// Which power wire.
LK_ENUM(DayDien, day1 = 0, day2 = 1, day3 = 2, day4 = 3, day5 = 4);

// The checkpoint a room lever unlocks.
LK_ENUM(IdRoom, RoomPref4 = 4, RoomPref5 = 5, RoomPref6 = 6, RoomPref7 = 7, RoomPref8 = 8,
        RoomPref9 = 9, RoomPref10 = 10, RoomPref11 = 11);

// Which loose lamp of map 2, and which lamp socket.
LK_ENUM(IdItemMap2, Light1 = 0, Light2 = 1, Light3 = 2, Light4 = 3);
LK_ENUM(IdLightDone, LightDone1 = 0, LightDone2 = 1, LightDone3 = 2, LightDone4 = 3);

// A bird's behaviour state.
LK_ENUM(Status, Pause = 0, Move = 1, Jump = 2);

class Items : public lk::Component {
public:
    // Type names are qualified where a field carries the name of its own type.
    ::IdItem IdItem = ::IdItem::Card;
    int IdPopUp = -1;  // reward pop-up shown after use; -1 none
    ::EnumGetGift EnumGetGift = ::EnumGetGift::X2Speed;
    IdCardItem IdCard = IdCardItem::Card1;
    std::vector<lk::MaterialRef> mats;   // one card face per card number
    lk::Ref<lk::MeshRenderer> meshCard;  // the card's mesh, if the item shows a card face
    ::DayDien DayDien = ::DayDien::day1;
    ::IdRoom IdRoom = static_cast<::IdRoom>(0);  // a lever's checkpoint; 0 until the scene sets it
    ::IdItemMap2 IdItemMap2 = ::IdItemMap2::Light1;
    ::IdLightDone IdLightDone = ::IdLightDone::LightDone1;

    // Shows the face of card IdCard on meshCard.
    void Start() override;
    // The reward key its pop-up offers (ConstName::CheckWatchAdsPopUp by EnumGetGift; the first
    // for a number outside the table).
    std::string Reward() const;
};
