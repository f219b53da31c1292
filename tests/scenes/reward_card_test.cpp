/*
 * Checks that a reward card shows one kind of reward at a time. Cards are instantiated from the
 * scene's own template under a canvas, filled through their setters, and judged by their texts and
 * by which of their nodes are active. One card is filled twice, to show that the second filling
 * hides what the first one switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/rewards/RewardItem.h"
#include "scenes/kit/Kit.h"
#include "scenes/progression/RewardCard.h"
#include "support/GlWorld.h"

namespace {

class RewardCard : public GlWorldTest {
  protected:
    // Gives a new, unfilled card on each call. The world owns it, so the reference is good as long
    // as the world keeps the node.
    RewardItem& Card() {
        eng::Node& card = world->Instantiate(*scenes::RewardItemTemplate(), canvas);
        return *card.Get<RewardItem>();
    }
    void SetUp() override {
        // The base set-up comes first, because the canvas is made in the active scene of its
        // world.
        GlWorldTest::SetUp();
        canvas = &kit::ScreenCanvas(*world->scenes().active(), "canvas");
    }
    eng::Node* canvas = nullptr;
};

TEST_F(RewardCard, ShowsEitherRubiesWithTheirAmountOrAPictureWithItsCaption) {
    RewardItem& blank = Card();
    ASSERT_TRUE(blank.conceptTmp && blank.itemValueTmp && blank.itemImage && blank.rubyIcon);
    EXPECT_FALSE(blank.itemValueTmp->node().activeSelf());
    EXPECT_FALSE(blank.itemImage->node().activeSelf());
    EXPECT_FALSE(blank.rubyIcon->activeSelf());
    EXPECT_TRUE(blank.conceptTmp->node().activeInHierarchy());

    RewardItem& rubies = Card();
    rubies.SetRubyReward(1250);
    EXPECT_EQ(rubies.conceptTmp->text, "Diamonds");
    EXPECT_EQ(rubies.itemValueTmp->text, "1250") << "plain digits";
    EXPECT_TRUE(rubies.itemValueTmp->node().activeSelf());
    EXPECT_TRUE(rubies.rubyIcon->activeSelf());
    EXPECT_FALSE(rubies.itemImage->node().activeSelf());

    RewardItem& effect = Card();
    auto picture = std::make_shared<eng::ui::Sprite>();
    effect.SetItemReward(picture, "Effect");
    EXPECT_EQ(effect.conceptTmp->text, "Effect");
    EXPECT_EQ(effect.itemImage->sprite, picture);
    EXPECT_TRUE(effect.itemImage->node().activeSelf());
    EXPECT_FALSE(effect.itemValueTmp->node().activeSelf());
    EXPECT_FALSE(effect.rubyIcon->activeSelf());

    // A card filled again shows only what it was filled with last.
    rubies.SetItemReward(picture, "Candy Pop");
    // This card held 1250 rubies, so both the icon and the amount have to go off again.
    EXPECT_EQ(rubies.conceptTmp->text, "Candy Pop");
    EXPECT_FALSE(rubies.rubyIcon->activeSelf());
    EXPECT_FALSE(rubies.itemValueTmp->node().activeSelf());
}

}  // namespace
