#pragma once
// The root component of mini-level 4, the conveyor sorting game, registered at checkpoint 11.
//
// The wall switch powers the room (StartTurnLight); the control button starts a 30 s run
// (StartRunGame): items of random kinds ride the belt, the player taps levers whose arms knock
// them into baskets; kind 3 is a bomb. After a run the filled baskets are carried one at a time
// to the scanner dock (SetDuaBasket), which tallies the basket's own kind on the board; when
// every tally reaches its count the belt stops for good and the next objects come on.
//
// SetObjs slots: 0, 6, 7 interactable at power-up, inert at the win; 1 the scanner dock; 2 where
// emptied basket contents are put away; 3 on at the win; 4 interactable and 5 on when the belt
// stops; 8 off and 9, 10, 11 on at power-up.
//
// Runs are numbered: a run's spawner stops when that run's timer has ended it, so the timer's
// 1 s re-arm of IsRun (which lets the next run spawn) never keeps an old spawner going, whichever
// of the two looks first in the frame the run ends.
#include <vector>

#include "levels/DoorControls.h"
#include "levels/MasketItem.h"
#include "levels/ProccesConveyor.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/Materials.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

class Map2Mini4 : public lk::Component {
public:
    std::vector<lk::Ref<MasketItem>> Baskets;        // basket k collects kind k
    std::vector<lk::Ref<lk::Transform>> TargetBask;  // 0 fallback landing, 1 dock, 2 scanner
    std::vector<lk::Ref<lk::GameObject>> Cams;       // camera slots 2 and up (2: the belt view)
    std::vector<lk::Ref<lk::GameObject>> Lights;     // the two room lights
    lk::Ref<lk::Animator> ani;                       // "status" 1 running, 0 stopped
    std::vector<lk::Ref<ProccesConveyor>> Items;     // the pool
    std::vector<lk::Ref<Switch>> switchs;            // the belt levers
    std::vector<lk::Ref<lk::GameObject>> SetObjs;
    std::vector<int> CountItems = std::vector<int>(3);    // shapes credited so far
    std::vector<int> CurrentItems = std::vector<int>(3);  // shapes required
    lk::Ref<lk::Light> light;                             // the scanner lamp
    lk::MaterialRef mat;                                  // the belt surface
    lk::Ref<lk::TextMesh> LoadingTxt;
    lk::Ref<lk::GameObject> Scanning;
    std::vector<lk::Ref<lk::TextMesh>> CountTxt;
    std::vector<lk::Ref<lk::GameObject>> Titles;
    std::vector<lk::Ref<lk::Transform>> VuongTronTamGiac;  // the board's square, circle, triangle
    std::vector<lk::Ref<lk::TextMesh>> CurentTxt;
    lk::Tween tn;  // the belt scroll
    int oldId = -1;
    int numberItems = 0;
    float timePlay = 30.f;
    bool IsRun = true;
    lk::Ref<lk::AudioSource> aus;

    void Start() override;

    void SetMapGame();  // registration: the cameras to the game controller
    void StartTurnLight();
    void StartRunGame();
    glm::vec3 PosBasket(int Basket, lk::Transform& chil, int id);
    void RunAudio();
    void StopAudio();
    bool SetNumber();  // the pool search
    int GetRanDom();   // a kind other than the last

    // ---- the scanner and the tally ----
    void SetDuaBasket();
    bool CheckWin() const;

private:
    lk::Sequence LightUp();
    lk::Sequence Spawner(int run);
    lk::Sequence RunTimer(int run);
    lk::Sequence CheckData(int id);
    lk::Sequence LoadDing();
    lk::Sequence NhayDen();
    lk::Sequence Countitem(int id);
    lk::Sequence RunText(int idBask, int id);
    lk::Sequence MoveItems(int id, float timeMove);
    lk::Sequence Move2Way(int id, float timeMove);
    lk::Sequence StopConveyer(float time);
    void SetWin(int id);
    void ResetText();
    void SetTag(int slot, const char* tag);
    void SetOn(int slot, bool on);

    int runs_ = 0;       // runs started
    int runsEnded_ = 0;  // runs 1 to runsEnded_ have ended
};
