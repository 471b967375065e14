/*
 * Plays the overlay's fade as a sequence: an optional black start, a wait, a 3 s fade and then an
 * ending chosen by index. The overlay and the held load belong to the UiManager, so the ending can
 * still reach them once the sequence itself is over.
 */
#include "interface/MapTransition.h"

#include "interface/UiManager.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTweens.h"

lk::Sequence MapTransition::StartConverMap(float time, float Color, int index) {
    // A fade from black covers the screen before the wait, so the map stays hidden during it; a
    // fade to black shows the overlay only after the wait.
    if (Color == 0) {
        if (auto* image = ui_.UiConvertMapImg.get()) image->color = glm::vec4(0, 0, 0, 1);
        UiManager::Show(ui_.UiConvertMap, true);
    }
    co_await lk::Wait(time);
    UiManager::Show(ui_.UiConvertMap, true);
    if (index == 1) {
        // The next map is the game scene again, built now and held until the screen is black.
        ui_.asyncLoad = lk::World::Current().scenes().LoadSceneAsync(2);
        ui_.asyncLoad->allowSceneActivation = false;
    }
    // The fade may finish after the UiManager is gone, so the callback looks it up through a
    // reference and stops if it gets null.
    lk::Ref<UiManager> self(&ui_);
    FadeOverlay(Color, 3, [self, index] {
        auto* ui = self.get();
        if (!ui) return;
        if (index == 1) {
            if (ui->asyncLoad) ui->asyncLoad->allowSceneActivation = true;
            return;  // black until the reloaded scene takes over
        }
        UiManager::Show(ui->UiConvertMap, false);
        if (index == 2) ui->StartSequence(ui->SetFinish(0));
    });
}

void MapTransition::FadeOverlay(float alpha, float duration, std::function<void()> done) {
    auto* image = ui_.UiConvertMapImg.get();
    if (!image) {
        lk::Log::Warning("UiManager: the transition overlay has no image");
        // Run at once, so a missing image skips the fade but not the scene change or the finish
        // that follows it.
        done();
        return;
    }
    lk::ui::Tweens::Color(*image, glm::vec4(0, 0, 0, alpha), duration).OnComplete(std::move(done));
}

void MapTransition::LoadScene(int scene) {
    if (auto* world = lk::World::CurrentOrNull()) world->scenes().LoadScene(scene);
}
