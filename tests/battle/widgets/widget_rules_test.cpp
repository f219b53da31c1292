/*
 * Checks the plain rules behind a few battle widgets without drawing them: what a needle position
 * multiplies, how a strip of play-time markers looks, and which topic comes next. These cases hand
 * numbers or small structs straight to a function and build no world. The last test differs in
 * that it loads the shipped content and checks the banners' map ids against the separate map list.
 */
#include <gtest/gtest.h>

#include "battle/widgets/MultiRewardRuby.h"
#include "battle/widgets/UINextConceptHome.h"
#include "battle/widgets/WidgetContent.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/TopicData.h"
#include "foundation/save/UserData.h"

namespace {

TEST(MultiRewardRuby, TheNeedlesZonesAndTheRewardText) {
    struct Case {
        float x, multiplier;
    };
    // The zones mirror around 0 and each includes its outer edge: 45 still gives 3 and 46 gives 2,
    // 170 still gives 2 and 171 gives 1.5.
    for (Case c : {Case{46, 2},
                   {45, 3},
                   {-45, 3},
                   {0, 3},
                   {-171, 1.5f},
                   {171, 1.5f},
                   {170, 2},
                   {-170, 2},
                   {-46, 2},
                   {260, 1.5f}})
        EXPECT_EQ(MultiplierAt(c.x), c.multiplier) << "x " << c.x;
    // A fraction is printed only when there is one: 1.5 x 210 reads 315, 1.5 x 7 reads 10.5.
    EXPECT_EQ(MultipliedRubyText(1.5f, 210), "+315");
    EXPECT_EQ(MultipliedRubyText(1.5f, 7), "+10.5");
    EXPECT_EQ(MultipliedRubyText(3, 40), "+120");
}

TEST(UINextConceptHome, TheStripsMarkersByPlayTime) {
    struct Case {
        int playTime;
        bool small;
        std::array<const char*, 3> labels;
        std::array<bool, 3> passed, target;
    };
    // Play times 1 to 3 use the short strip, 4 to 7 the long one. The target is the first marker
    // not yet passed, with two exceptions: at 4 the first marker is live instead, and at 7 nothing
    // is left to reach. At 3 the target is the third marker even though the short strip hides it.
    const Case cases[] = {
        {1, true, {"1", "2", ""}, {false, false, false}, {true, false, false}},
        {2, true, {"1", "2", ""}, {true, false, false}, {false, true, false}},
        {3, true, {"1", "2", ""}, {true, true, false}, {false, false, true}},
        {4, false, {"4", "5", "6"}, {false, false, false}, {false, false, false}},
        {5, false, {"4", "5", "6"}, {true, false, false}, {false, true, false}},
        {6, false, {"4", "5", "6"}, {true, true, false}, {false, false, true}},
        {7, false, {"4", "5", "6"}, {true, true, true}, {false, false, false}},
    };
    for (const Case& c : cases) {
        const ConceptStripMarks m = ConceptStripMarksFor(c.playTime);
        SCOPED_TRACE(c.playTime);
        EXPECT_EQ(m.small, c.small);
        EXPECT_EQ(m.liveOnFirst, !c.small);
        EXPECT_EQ(m.shown[2], !c.small) << "the short strip hides its third marker";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m.labels[i], c.labels[i]) << i;
            EXPECT_EQ(m.passed[i], c.passed[i]) << i;
            EXPECT_EQ(m.target[i], c.target[i]) << i;
        }
    }
}

TEST(UINextConceptHome, PicturesTheTopicStillToComeAndWrapsToTheFirst) {
    TopicData topics;
    // Index 1 picks entry 1, topic 5. The just-unlocked flag steps back one entry to topic 4, and
    // index 2 runs past both entries and wraps to entry 0.
    topics.unlockTopic = {4, 5};
    UserData save;
    save.topicUnlockIndex = 1;
    EXPECT_EQ(NextConceptTopicId(save, topics), 5);
    save.youJustUnlockTopic = true;  // unlocked last and not yet played
    EXPECT_EQ(NextConceptTopicId(save, topics), 4);
    save.topicUnlockIndex = 2;
    save.youJustUnlockTopic = false;  // the last one unlocked and played
    EXPECT_EQ(NextConceptTopicId(save, topics), 4);
    // With no topics there is nothing to wrap to, so the answer is -1.
    topics.unlockTopic.clear();
    EXPECT_EQ(NextConceptTopicId(save, topics), -1);
}

TEST(WidgetContent, TheShippedViewersAndBannersRead) {
    const auto comments = LoadFakeCommentData();
    EXPECT_GE(comments->avatar.size(), 4u);
    EXPECT_GE(comments->fakeName.size(), 10u);
    EXPECT_GT(comments->comment.size(), comments->badComment.size());
    EXPECT_FALSE(comments->badComment.empty());
    const auto banners = LoadBannerPopupSO();
    const CustomizeData maps = LoadDefinition<CustomizeData>();
    ASSERT_FALSE(banners->mapBanner.empty());
    for (const MapBP& b : banners->mapBanner) {
        EXPECT_GT(b.id, 1) << "map 1 is everyone's from the start";
        // The bound is strict: with n map items the highest id a banner may carry is n - 1.
        EXPECT_LT(b.id, static_cast<int>(maps.mapItems.size())) << "a banner advertises a map that exists";
        EXPECT_FALSE(b.mapName.empty());
        EXPECT_FALSE(b.spr.empty());
    }
}

}  // namespace
