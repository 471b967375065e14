#pragma once
// The counters of collectable items shared during play, with the progress pop-ups and HUD
// updates that belong to them: eggs, stair pieces and the hammer, steering wheels (map 1); the
// carried lamp, the lamps taken, the sockets lit and the carried basket (map 2).
//
// The counters live in memory only (the checkpoint loader resets or presets them); the only
// preference written is "ItemDisPlay". Created once at start-up and kept across scene loads.
#include <vector>

#include "platform/scene/Component.h"

class DataController : public lk::Component {
public:
    static inline lk::Ref<DataController> ins;

    bool SetBua = false;   // the hammer is held
    int ManhCauThang = 0;  // stair pieces held, not yet used
    int index = 0;         // stair pieces taken since the last reset (drives the stair pop-ups)
    int eggs = 0;
    int VoLang = 0;      // steering wheels carried, not yet mounted
    int ItemsMap2 = -1;  // item carried in map 2: -1 nothing, 1 a lamp
    std::vector<int> ItemsActive = std::vector<int>(4);  // entry i is 1 once lamp i is taken
    std::vector<int> LightDone = std::vector<int>(4);    // entry i is 1 once socket i is lit
    int IdBasket = -1;  // basket carried in mini-level 4: -1 none, else its id

    bool SetBua1() const { return SetBua; }
    void SetBua1(bool held) { SetBua = held; }
    int ManhCauThang1() const { return ManhCauThang; }
    void ManhCauThang1(int pieces) { ManhCauThang = pieces; }

    void Awake() override;

    int SetEgg();                 // one egg taken; returns the egg count
    int SetEgg(int id);           // checkpoint restore: the count becomes id
    bool SetThang() const;        // the stairs can be repaired: the hammer and a piece are held
    void SetManhCauThangIndex();  // one stair piece gained
    bool SetManhCauThang();       // one stair piece used; whether pieces remain
    bool GetVolang();             // takes a carried steering wheel if there is one
    void SetItemsMap2(int id, bool IsAdd, int idRoom);
    void Place_light(int id);
    void SetDataLightDone(int id);
    void GetDataLight();  // HUD restore of the carried lamp
    bool AddBasket(int id);
    int GetIdBasket();  // hands over the carried basket: its id, then -1
    void ResertData();  // every counter back to its start, the hammer kept
};
