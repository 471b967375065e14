// The presentation utilities: the three scalers at a phone, a 16:9 and a 4:3 screen against the
// 1280 x 720 design, the render-order sorter's rounding and its run-once form, the glow pulse,
// the HUD's masked image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "interface/Presentation.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {

struct Shape {
    int width, height;
    float ratio;  // aspect over 16:9
    float match;  // ScalerUI's
};

TEST(Scalers, FollowTheScreensAspectAgainstTheDesignSize) {
    for (const Shape& s : {Shape{2340, 1080, 2340.f / 1080.f * 9.f / 16.f, 1},
                           Shape{1920, 1080, 1, 1}, Shape{1024, 768, 0.75f, 0}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        lk::Screen::SetSize(s.width, s.height);
        lk::World world;
        lk::GameObject& ui = world.CreateObject("Ui");
        ui.SetActive(false);
        auto& canvas = ui.AddComponent<lk::ui::Canvas>();
        canvas.matchWidthOrHeight = 0.5f;
        ui.AddComponent<ScalerUI>();
        lk::GameObject& badge = world.CreateObject("Badge");
        badge.SetActive(false);
        badge.AddComponent<ObjScaler>().currentScale = {2, 1, 1};
        lk::GameObject& panel = world.CreateObject("Panel");
        panel.SetActive(false);
        auto& dev = panel.AddComponent<HelperDev::CanvasScaler>();
        lk::GameObject& child = world.CreateObject("Child", &panel);
        child.transform().SetLocalScale({5, 5, 5});
        ui.SetActive(true);
        badge.SetActive(true);
        panel.SetActive(true);

        EXPECT_EQ(canvas.matchWidthOrHeight, s.match);
        EXPECT_NEAR(badge.transform().localScale().x, 2 * s.ratio, 1e-4f);
        EXPECT_NEAR(panel.transform().localScale().y, s.ratio, 1e-4f);
        EXPECT_NEAR(dev.step, std::abs(s.ratio - 1 / s.ratio), 1e-4f);
        world.Step(0.016f);
        EXPECT_EQ(child.transform().localScale().x, 5);  // match 0: children left alone
        dev.match = 1;
        world.Step(0.016f);
        const float k = std::clamp(s.ratio - std::abs(s.ratio - 1 / s.ratio), 0.f, 1.f);
        EXPECT_NEAR(child.transform().localScale().x, k, 1e-4f);  // 16:9: step 0, scale 1
    }
    lk::Screen::SetSize(1280, 720);
}

TEST(LayerSorterTest, OrderTruncatesTowardsZeroAndRunOnceSortsOnlyOnTheFirstFrame) {
    lk::World world;
    lk::GameObject& o = world.CreateObject("Crate");
    o.SetActive(false);
    o.transform().SetPosition({0, 3.7f, 0});
    auto& renderer = o.AddComponent<lk::MeshRenderer>();
    auto& sorter = o.AddComponent<LayerSorter>();
    sorter._runOnlyOnce = true;
    o.SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(renderer.sortingOrder, -1);  // 2 - 3.7 = -1.7
    o.transform().SetPosition({0, -5, 0});
    world.Step(0.5f);
    EXPECT_EQ(renderer.sortingOrder, -1);
    sorter._sortingSelector = SortingOrigin::Bottom;  // the box's bottom, 0.5 below the centre
    sorter.UpdateSortOrder();
    EXPECT_EQ(renderer.sortingOrder, 7);  // 2 + 5.5 = 7.5
}

TEST(InterGlowTest, PulsesTheOutlineUpAndDownAgain) {
    lk::World world;
    lk::GameObject& o = world.CreateObject("Lever");
    auto& outline = o.AddComponent<lk::Outline>();
    o.AddComponent<InterGlow>();
    float peak = 0;
    bool fellBack = false;
    for (int i = 0; i < 200; ++i) {  // 3.3 s: at most 0.5 s of wait, 1 s up, 1 s down
        world.Step(1.f / 60.f);
        peak = std::max(peak, outline.innerGlow);
        if (peak > 1 && outline.innerGlow <= 0) fellBack = true;
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_TRUE(fellBack);
}

}  // namespace

// The interaction tutorial veils the screen but for a round hole over the hand button: the hole's
// mask writes the stencil unseen, the veil (a LayerMaskProccess) is drawn where it is not.
TEST(LayerMaskProccessTest, TheInteractionTutorialVeilsAllButTheHandButton) {
    lk::Screen::SetSize(1280, 720);
    lk::World world;
    lk::LoadResult hud = lk::SceneLoader().LoadFile(lk::Resources::PathOf("Prefabs/HUD"));
    ASSERT_TRUE(hud.ok()) << hud.faults.front().ToString();
    world.AddRoot(std::move(hud.roots.front()));
    world.Step(1.0f / 60.0f);
    lk::GameObject* tutorial = world.Find("HUD/Tutorial1");
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetActive(true);
    world.Find("HUD/Controls/Btn_interact")->SetActive(true);  // shown with the tutorial
    world.Step(1.0f / 60.0f);

    std::vector<lk::OverlayItem> items;
    lk::ui::AppendOverlay(world, lk::Screen::size(), items);
    const auto veil = std::find_if(items.begin(), items.end(), [](const lk::OverlayItem& i) {
        return i.stencilComp == lk::StencilCompare::NotEqual;
    });
    ASSERT_NE(veil, items.end());
    EXPECT_EQ(static_cast<int>(veil->stencilComp), 6);
    EXPECT_EQ(veil->stencilRef, 1);
    EXPECT_TRUE(veil->size.x >= 1280 && veil->size.y >= 720);  // it covers the screen
    const auto hole = std::prev(veil);
    EXPECT_EQ(hole->stencilOp, lk::StencilOp::Increment);
    EXPECT_FALSE(hole->colorWrite);
    EXPECT_EQ(hole->shape, lk::OverlayShape::Circle);
    const auto back = std::next(veil);
    ASSERT_NE(back, items.end());
    EXPECT_EQ(back->stencilOp, lk::StencilOp::Decrement);

    // The hole sits on the hand button, a little larger than it.
    const auto* button =
        world.Find("HUD/Controls/Btn_interact")->GetComponent<lk::ui::RectTransform>();
    const lk::ui::ScreenRect b = button->screenRect();
    const glm::vec2 centre = hole->position + hole->size * 0.5f;
    EXPECT_NEAR(centre.x, (b.min.x + b.max.x) * 0.5f, 0.5f);
    EXPECT_NEAR(centre.y, 720 - (b.min.y + b.max.y) * 0.5f, 0.5f);
    EXPECT_GT(hole->size.x, b.size().x);
}
