#pragma once
// The start-up screen (scene 0): on its first frame it restarts the per-launch pop-up count and
// first-rating flag, loads the menu in the background with its activation held, starts the game
// music and fills the loading bar over 4 s; only the full bar lets the menu appear, however fast
// it loaded.
#include <memory>

#include "platform/io/SceneManager.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

class LoadGame : public lk::Component {
public:
    lk::Ref<lk::ui::Image> imgLoading;  // the bar: its fill amount, 0..1
    std::shared_ptr<lk::AsyncOperation> asyncLoad;

    void Start() override;
};
