/*
 * Tests the opponent's picks, walking, the finisher and the small displays for names, icons and
 * scores. The pick tests feed scripted draws to plain functions, while the others build figures
 * with the fixture, call the character or its manager, and step the world to see when each effect
 * appears. Finisher steps are timed on the real clock, since some of them must go on while game
 * time is stopped; the displays are timed on the game clock. Expected times are sums of the
 * durations set in the test and those built into the characters, with a few frames of tolerance.
 */
#include <gtest/gtest.h>

#include <deque>

#include "battle/character/BattleStage.h"
#include "battle/character/Finisher.h"
#include "character_fixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace chartest {
namespace {

// ---- The opponent's picks

/// Answers the draws of a pick from a script, and remembers what was asked.
struct Draws {
    std::deque<int> script;
    std::vector<std::pair<int, int>> asked;
    // Logs the range asked for and hands out the next scripted value without checking it against
    // that range. An empty script gives the lower bound. The upper bound is exclusive: (1, 100)
    // stands for rolls 1 to 99, and (5, 7) for 5 or 6.
    int operator()(int a, int b) {
        asked.emplace_back(a, b);
        int v = script.empty() ? a : script.front();
        if (!script.empty()) script.pop_front();
        return v;
    }
};

TEST(BotPick, EachStrengthTakesWhatItsRollAllows) {
    struct Case {
        BotIQ iq;
        int slot;
        int takes;      // rolls of 1..99 that take an item
        int bestSlots;  // of those, rolls that take the best slot
    } cases[] = {
        {BotIQ::Disability, 2, 19, 0}, {BotIQ::Down, 2, 75, 0},   {BotIQ::Verylow, 2, 75, 0},
        {BotIQ::Low, 0, 99, 5},        {BotIQ::Medium, 1, 99, 5}, {BotIQ::High, 2, 99, 5},
    };
    for (const Case& c : cases) {
        int takes = 0, best = 0;
        for (int r = 1; r <= 99; ++r) {
            // The first value is the roll, the second the points if the best slot asks for them;
            // otherwise the 5 stays unused. std::ref makes the pick draw from this object, so that
            // its log can be read afterwards.
            Draws draws{{r, 5}};
            const BotPick pick = PickByIQ(c.iq, c.slot, std::ref(draws));
            ASSERT_EQ(draws.asked.front(), std::make_pair(1, 100));
            // A negative slot means nothing was taken. The tier is 0 then as well, so the slot is
            // what tells a miss from an item of the lowest tier.
            if (pick.slot < 0) {
                EXPECT_EQ(pick.points, 0);
                EXPECT_EQ(pick.tier, 0);
                continue;
            }
            ++takes;
            EXPECT_EQ(pick.tier, pick.slot);
            if (pick.slot == 3) {
                ++best;
                EXPECT_EQ(pick.points, 5);
            }
        }
        EXPECT_EQ(takes, c.takes) << static_cast<int>(c.iq);
        EXPECT_EQ(best, c.bestSlots) << static_cast<int>(c.iq);
    }
    // What the weak ones take, and the points of the middling ones by slot.
    Draws d{{99}};
    EXPECT_EQ(PickByIQ(BotIQ::Disability, 1, std::ref(d)).points, 1);
    // Assigning a new Draws also clears the log of earlier requests, which the comparison of the
    // whole log for the genius relies on.
    d = {{1}};
    EXPECT_EQ(PickByIQ(BotIQ::Verylow, 0, std::ref(d)).slot, 1);
    d = {{50}};
    EXPECT_EQ(PickByIQ(BotIQ::Low, 0, std::ref(d)).points, 2);
    // The same roll of 50 is worth 2 points with second argument 0 and 3 with 1. With 2, below,
    // the points come from another draw, 4 or 5.
    d = {{50}};
    EXPECT_EQ(PickByIQ(BotIQ::Low, 1, std::ref(d)).points, 3);
    d = {{50, 4}};
    const BotPick third = PickByIQ(BotIQ::High, 2, std::ref(d));
    EXPECT_EQ(third.points, 4);
    EXPECT_EQ(d.asked.back(), std::make_pair(4, 6));
    // A genius draws no roll: the best slot for 5 or 6.
    d = {{6}};
    const BotPick genius = PickByIQ(BotIQ::Genius, 0, std::ref(d));
    EXPECT_EQ(genius.slot, 3);
    EXPECT_EQ(genius.points, 6);
    EXPECT_EQ(d.asked, (std::vector<std::pair<int, int>>{{5, 7}}));
}

TEST(PlayerIconTier, ScoresGiveTiers) {
    // Scores 4 and 5 share tier 2. The values just outside the range, 2 and 7, fall back to tier
    // 0.
    const std::pair<int, int> table[] = {{2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 0}};
    for (auto [score, tier] : table) EXPECT_EQ(PlayerIconTier(score), tier) << score;
}

using Battle = CharacterTest;

TEST_F(Battle, AGeniusOpponentTakesTheBestItemAtEveryStop) {
    Bot2& bot = Figure<Bot2>("Bot");
    CharacterManager& manager = world.CreateNode("CharacterManager").Add<CharacterManager>();
    manager.GetBot(bot);
    bot.botIQ = BotIQ::Genius;
    bot.iconReaction.push_back({WhatIsItem::Hair, &bot.node().AddChild("hairIcon")});
    std::vector<TopicItem> steps;
    for (WhatIsItem category :
         {WhatIsItem::Hair, WhatIsItem::FullDress, WhatIsItem::Glass, WhatIsItem::Shoe, WhatIsItem::Bag}) {
        TopicItem step{category, {}};
        for (int tier = 0; tier < 4; ++tier)
            step.itemPath.push_back(ProvideItem(
                "t" + std::to_string(tier) + "_" + std::to_string(static_cast<int>(category)), {category}));
        // The paths are ordered by tier, so index 3 is the best item, the one a genius should
        // take.
        steps.push_back(step);
    }
    for (const TopicItem& step : steps) {
        manager.StartChoseEvent();
        manager.BotChoseItem(step.whatIsItem, steps);
        manager.StopChoseEven();
        // The item is loaded after the choice, so it needs these frames to arrive and be hung on
        // its holder before the next stop.
        Frames(2);
    }
    // Five stops at 5 or 6 points each give 25 to 30.
    EXPECT_GE(manager.BotScore(), 25);
    EXPECT_LE(manager.BotScore(), 30);
    // Item names are built from the tier and the category's number, so "t3_3" is the best hair and
    // "t3_10" the best bag. Reordering WhatIsItem would change these names.
    EXPECT_EQ(Hung(bot, WhatIsItem::Hair), (std::vector<std::string>{"t3_3"}));
    EXPECT_EQ(Hung(bot, WhatIsItem::Bag), (std::vector<std::string>{"t3_10"}));
    // Only the hair has an icon here; the other categories collect none.
    EXPECT_EQ(bot.sesstionIcon.size(), 1u);
    // The opponent's items move with it: each arrived after its stop ended, and was registered then.
    EXPECT_GE(bot.itemAnim.size(), 4u);
    EXPECT_FLOAT_EQ(bot.speed, 1);
}

// ---- Walking and the stops

TEST_F(Battle, WalkingSlowsAtTheStopsAndEndsInTheLastIdle) {
    Character& c = Figure<Character>();
    c.EquipItemByPath(ProvideItem("bun", {WhatIsItem::Hair}));
    // Without these frames the item may not have registered its animator yet, and at(0) below
    // would throw.
    Frames(2);
    eng::Animator& item = *c.itemAnim.at(0);
    c.AnimMoveForward();
    EXPECT_FLOAT_EQ(item.GetFloat("Speed"), 0.5f);
    const glm::vec3 start = c.node().position();
    Run(1.0);
    EXPECT_NEAR(c.node().position().z - start.z, 1.0f, 0.05f);
    c.StartChoseItemEvent();
    EXPECT_FLOAT_EQ(c.anim->speed, 0.15f);
    EXPECT_FLOAT_EQ(item.speed, 0.15f);
    Run(1.0);
    // One unit from the first second at full speed, plus 0.15 from the second one at the slowed
    // speed.
    EXPECT_NEAR(c.node().position().z - start.z, 1.15f, 0.05f);
    c.ChoseCrownEvent();
    EXPECT_FLOAT_EQ(c.speed, 0.05f);
    c.StopChoseItemEvent(WhatIsCharacter::Player);
    EXPECT_FLOAT_EQ(item.speed, 1);
    c.AnimStop2();
    EXPECT_FALSE(c.move);
    EXPECT_EQ(c.anim->currentStateName(), "Idle 2");
    EXPECT_FLOAT_EQ(c.anim->speed, 0.3f);
    // The body and its items end in different idles on purpose of this check: "Idle 2" for the
    // body, "Idle 1" for the item, both at speed 0.3.
    EXPECT_EQ(item.currentStateName(), "Idle 1");
    EXPECT_FLOAT_EQ(item.speed, 0.3f);
}

// ---- The finisher

/// The battle controller as the finisher sees it: it counts shakes and photos.
class Stage : public eng::Component, public BattleStage {
  public:
    eng::Node* camera = nullptr;
    // Stamped with real time, so the entries stay comparable when a test sets the time scale to
    // zero.
    std::vector<double> shakes, photos;
    eng::Node* PlayerCamera() override { return camera; }
    void PlayCameraShake() override { shakes.push_back(world().clock().unscaledTime()); }
    void CaptureScreen() override { photos.push_back(world().clock().unscaledTime()); }
};

class Finisher : public CharacterTest {
  protected:
    Finisher() {
        // The delays differ from one another, so a step that fires on the wrong one shows up as a
        // wrong time. The record is copied into the table below; tests change that copy through
        // finishers.
        MyAnim r;
        r.rotateCharactor = {0, -60, 0};
        r.usingEffect = ProvideItem("sparkles", {WhatIsItem::Effect, false, {}, false});
        r.rippleAttack = ProvideItem("ripple", {WhatIsItem::Effect, false, {}, false});
        r.effectHolder = EffectHolder::HAND;
        r.setEffectIsChild = true;
        r.spawnEffectTime = 0.3f;
        r.aliveEffectTime = 0.4f;
        r.hitTime = 0.6f;
        r.timeScaleActionTime = 0.7f;
        r.playSoundTime = 0.8f;
        r.animTime = 1.5f;
        finishers->anims["Win 0"] = r;
        player = &Figure<Player>("Player");
        bot = &Figure<Bot2>("Bot");
        // The loser starts one unit to the side, at x = -1, so being pushed to x = -5 or beyond is
        // a clear change.
        bot->node().SetPosition({-1, 0, 0});
        manager = &world.CreateNode("CharacterManager").Add<CharacterManager>();
        stage = &world.CreateNode("GamePlayManager").Add<Stage>();
        stage->camera = &world.CreateNode("PlayerCamera");
        stage->camera->SetPosition({0, 1, -3});
        manager->GetPlayer(*player, stage->camera, stage);
        manager->GetBot(*bot);
    }

    /// Steps until `done` holds, at most `seconds`; the real time it became true, or -1.
    template <class F>
    double When(F done, double seconds = 6) {
        // Checks the condition before each step and once more after the last, so one that already
        // holds returns at once without a frame. The limit counts real time and therefore also
        // ends the wait at time scale zero.
        const double until = world.clock().unscaledTime() + seconds;
        while (world.clock().unscaledTime() < until) {
            if (done()) return world.clock().unscaledTime();
            world.Step(1.0f / 60.0f);
        }
        return done() ? world.clock().unscaledTime() : -1;
    }

    Player* player = nullptr;
    Bot2* bot = nullptr;
    CharacterManager* manager = nullptr;
    Stage* stage = nullptr;
};

// A step is noticed at the end of a frame, and waits in a chain each add their own rounding, so
// tolerances are given in frames: three are 0.05 s.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(Finisher, AMissingFinisherPlaysTheFirstOneOnItsTimetable) {
    game->userData.currentAttackAnim = 7;  // there is no "Win 7"
    eng::Node& hand = *player->effectHolders.at(EffectHolder::HAND);
    eng::Ref<eng::Node> sparkles;
    // When each step first showed, in real seconds from the win.
    std::map<std::string, double> seen;
    // Keeps the first time a condition holds and ignores later frames, so conditions that stay
    // true do not move the mark.
    auto mark = [&](const char* what, bool now) {
        if (now && !seen.count(what)) seen[what] = world.clock().unscaledTime();
    };
    const double start = world.clock().unscaledTime();
    manager->PlayerWin({0, 0, 2});
    // Six seconds outlast the latest expected step, the push at about 1.0 + 0.6 + 2.0 = 3.6 s, and
    // leave room for a second photo or shake to show up in the counts.
    while (world.clock().unscaledTime() < start + 6) {
        world.Step(1.0f / 60.0f);
        mark("attack", player->anim->GetBool("Win 0"));
        // The handle is kept because the effect is later judged by its own active flag, whatever
        // the hand holds by then.
        if (!sparkles && hand.childCount() == 1) sparkles = &hand.child(0);
        mark("effect", sparkles.Alive());
        mark("effect off", sparkles && !sparkles->activeSelf());
        mark("hit", bot->anim->GetBool("Lose 0"));
        mark("shake", !stage->shakes.empty());
        mark("photo", !stage->photos.empty());
        mark("pushed", bot->node().position().x <= -5);
    }
    for (auto& [what, at] : seen) at -= start;
    EXPECT_TRUE(log.Has("no finisher \"Win 7\""));
    // The body turns to the other model (0.5 s), then into the attack (0.5 s); the attack's steps count
    // from the second turn's start (the effect) and from its end (the rest).
    ASSERT_TRUE(seen.count("attack")) << "the finisher never started";
    // The other steps are measured from here, hence the assertion before it. A step that never
    // came reads as 0 from the map and fails its own check.
    const double attack = seen["attack"];
    EXPECT_NEAR(attack, 1.0, 3 * kFrame);
    // The effect shows at 0.8 s, before the attack flag is set at 1.0 s, because its delay runs
    // from the start of the second turn.
    EXPECT_NEAR(seen["effect"], 0.5 + 0.3, 3 * kFrame);
    EXPECT_NEAR(seen["effect off"] - seen["effect"], 0.4, 3 * kFrame);
    EXPECT_NEAR(seen["hit"] - attack, 0.6, 3 * kFrame);
    EXPECT_NEAR(seen["shake"] - attack, 0.7, 3 * kFrame);
    // Closing: the body turns back, the camera flies to the photo spot, then the photo.
    EXPECT_NEAR(seen["photo"] - attack, 1.5 + 0.5 + 0.5, 4 * kFrame);
    EXPECT_NEAR(seen["pushed"] - seen["hit"], 2.0, 4 * kFrame);
    EXPECT_EQ(stage->photos.size(), 1u);
    EXPECT_EQ(stage->shakes.size(), 1u);
    EXPECT_TRUE(player->node().Find("ripple")) << "the ripple stays with the attacker";
    EXPECT_EQ(stage->camera->parent(), player->endGameCameraHolder.Get());
    // A local position near zero puts the camera exactly on its holder, wherever the winner
    // stands.
    EXPECT_NEAR(glm::length(stage->camera->localPosition()), 0, 1e-4);
    EXPECT_FALSE(player->uiLastGame->activeSelf());
    EXPECT_TRUE(player->anim->GetBool("Win Dance 0"));
    EXPECT_NEAR(glm::length(player->characterRender->localEulerAngles()), 0, 1e-3);
}

TEST_F(Finisher, TheTimedStepsGoOnAtTimeScaleZeroButTheTurnsWait) {
    finishers->anims["Win 0"].timeScaleActionTime = 0;  // no shake
    finishers->anims["Win 0"].moveToCast = true;
    const double start = world.clock().unscaledTime();
    manager->PlayerLose({0, 0, 3});  // the opponent wins and walks to the spot first
    const double attack = When([&] { return bot->anim->GetBool("Win 0"); });
    EXPECT_NEAR(attack - start, 0.5 + 1 + 0.5, 4 * kFrame);  // turn, walk, turn
    EXPECT_NEAR(glm::distance(bot->node().position(), glm::vec3(0, 0, 3)), 0, 1e-3);
    // Set only once the attack has begun, since the turns and the walk before it run on game time
    // and would never finish.
    world.clock().SetTimeScale(0);
    const double hit = When([&] { return player->anim->GetBool("Lose 0"); });
    EXPECT_NEAR(hit - attack, 0.6, 3 * kFrame);
    // Used as a plain wait. At normal speed the photo would come 1.5 + 0.5 + 0.5 = 2.5 s after the
    // attack, so by 3 s its absence shows that the closing is held up.
    When([&] { return world.clock().unscaledTime() > attack + 3; });
    EXPECT_TRUE(stage->photos.empty()) << "the turn back waits for the game to run";
    EXPECT_TRUE(stage->shakes.empty());
    world.clock().SetTimeScale(1);
    EXPECT_GT(When([&] { return !stage->photos.empty(); }), 0);
}

TEST_F(Finisher, WithoutAnyFinisherTheWinnerJustStands) {
    // With the table empty, even the fallback to "Win 0" finds nothing.
    finishers->anims.clear();
    manager->PlayerWin({0, 0, 2});
    Run(3);
    EXPECT_TRUE(stage->photos.empty());
    EXPECT_EQ(player->characterRender->localEulerAngles().y, 0.0f);
    int n = 3;
    EXPECT_EQ(FinisherRecord(nullptr, n), nullptr);
}

// ---- Name, icons, score

TEST_F(Battle, TheScoreCountsUpAfterJudgingAndTakesBonusStars) {
    Character& c = Figure<Character>();
    eng::Node& label = c.uiLastGame->AddChild("score");
    c.score = &label.Add<eng::ui::Text>();
    c.uiLastGame->SetActive(false);
    c.RenderUILastGameSession(12);
    // This run and the short one after it bracket the moment the panel appears, between 3.45 and
    // 3.55 s after the call.
    Run(3.45);
    EXPECT_FALSE(c.uiLastGame->activeSelf());
    Run(0.1);
    EXPECT_TRUE(c.uiLastGame->activeSelf());
    EXPECT_NEAR(c.characterName->localPosition().y, 0.25f, 1e-5);
    Run(1);
    EXPECT_EQ(c.tempScore, 12);
    EXPECT_EQ(c.score->text, "12");
    c.StartRoutine(c.AddBonusScore(3));
    // The bonus waits before it counts: nothing is added in the first 0.95 s, and all three stars
    // are in by 1.45 s.
    Run(0.95);
    EXPECT_EQ(c.tempScore, 12);
    Run(0.5);
    EXPECT_EQ(c.tempScore, 15);
    EXPECT_EQ(c.ScorePos(), &label);

    // This figure has no score text, and the four seconds reach past the moment the panel would
    // appear.
    Character& zero = Figure<Character>("Zero");
    zero.RenderUILastGameSession(0);
    Run(4);
    EXPECT_EQ(zero.tempScore, 0);
}

TEST_F(Battle, StopIconsShowOneAfterAnotherWithTheirTiers) {
    Character& c = Figure<Character>();
    c.iconReactionRoot = &c.node().AddChild("icons");
    c.iconReactionRoot->SetActive(false);
    for (int tier = 0; tier < 4; ++tier) c.icon.push_back(std::make_shared<eng::ui::Sprite>());
    const WhatIsItem categories[] = {WhatIsItem::Hair, WhatIsItem::FullDress, WhatIsItem::Glass,
                                     WhatIsItem::Shoe, WhatIsItem::Bag};
    for (WhatIsItem category : categories) {
        eng::Node& iconNode = c.iconReactionRoot->AddChild("icon");
        iconNode.Add<eng::ui::Image>();
        // Scale and fill start at zero, so any positive value later proves that the icon's
        // animation has begun.
        iconNode.SetLocalScale(0);
        iconNode.AddChild("fill").Add<eng::ui::Image>().fillAmount = 0;
        c.iconReaction.push_back({category, &iconNode});
    }
    // The tiers run 0, 1, 2, 3, 0, so the fifth icon shows the first sprite again.
    for (int i = 0; i < 5; ++i) c.AddSesstionIcon(categories[i], i % 4);
    c.AddSesstionIcon(WhatIsItem::Wing, 1);  // no icon for wings
    ASSERT_EQ(c.sesstionIcon.size(), 5u);
    EXPECT_EQ(c.sesstionIcon[4]->Get<eng::ui::Image>()->sprite, c.icon[0]);
    c.CallShowIcon();
    EXPECT_TRUE(c.iconReactionRoot->activeSelf());
    for (int i = 0; i < 5; ++i) {
        const double due = 0.08 * (i + 1);
        // Icons are due at 0.08, 0.16 and so on up to 0.40 s, each checked 0.02 s before and
        // after. The due times count from clock zero, so no frame may run before CallShowIcon.
        // Working from the clock keeps overshoot from adding up.
        Run(due - world.clock().time() - 0.02);
        EXPECT_EQ(c.sesstionIcon[i]->localScale().x, 0.0f) << "icon " << i << " started early";
        Run(0.04);
        EXPECT_GT(c.sesstionIcon[i]->localScale().x, 0.0f) << "icon " << i << " did not start";
    }
    Run(1.2);
    EXPECT_FLOAT_EQ(c.sesstionIconFill[0]->fillAmount, 1);
    Run(2);
    EXPECT_FLOAT_EQ(c.sesstionIconFill[0]->fillAmount, 0);
    EXPECT_FLOAT_EQ(c.sesstionIcon[0]->localScale().x, 0);

    // The same category twice shows the later tier.
    c.AddSesstionIcon(WhatIsItem::Hair, 3);
    EXPECT_EQ(c.sesstionIcon.back(), c.sesstionIcon.front());
    EXPECT_EQ(c.sesstionIcon.front()->Get<eng::ui::Image>()->sprite, c.icon[3]);
}

TEST_F(Battle, APickReactionFliesUpAndGoes) {
    Character& c = Figure<Character>();
    c.SelectReactionParent = &c.node().AddChild("reactions");
    for (int tier = 0; tier < 4; ++tier) c.icon.push_back(std::make_shared<eng::ui::Sprite>());
    auto t = std::make_shared<eng::Template>();
    t->build = [](eng::Node& root) {
        root.SetLocalScale(0);
        root.Add<eng::ui::Image>();
    };
    c.SelectReaction = t;
    c.CharacterSelectReaction(2);
    ASSERT_EQ(c.SelectReactionParent->childCount(), 1u);
    eng::Node& reaction = c.SelectReactionParent->child(0);
    EXPECT_EQ(reaction.Get<eng::ui::Image>()->sprite, c.icon[2]);
    // The handle turns false when the node is destroyed. The plain reference must not be used
    // after the second run.
    eng::Ref<eng::Node> ref(&reaction);
    Run(1.0);
    EXPECT_NEAR(reaction.localScale().x, 0.001f, 1e-6);
    EXPECT_LT(reaction.Get<eng::ui::Image>()->color.a, 1.0f);
    EXPECT_NE(reaction.localPosition(), glm::vec3(0));
    Run(1.4);
    EXPECT_FALSE(ref);
}

TEST_F(Battle, NamesShrinkAwayAndTheFacadeIgnoresUnknownSides) {
    Player& p = Figure<Player>("Player");
    CharacterManager& manager = world.CreateNode("CharacterManager").Add<CharacterManager>();
    manager.GetPlayer(p, nullptr, nullptr);
    EXPECT_EQ(p.manager.Get(), &manager);
    // Side 2 is neither the player nor the opponent, so the score of 10 must reach nobody.
    manager.CallCharacterShowUILastGame(2, 10);
    manager.CallCharacterTurnOffName();
    Run(1.0);
    EXPECT_FLOAT_EQ(p.characterName->localScale().x, 1);
    Run(0.55);
    EXPECT_FLOAT_EQ(p.characterName->localScale().x, 0);
    // By now 5.55 s have passed, well beyond the 3.5 s after which a score would have begun to
    // count, so a zero here means that none was started.
    Run(4);
    EXPECT_FALSE(p.uiLastGame->activeSelf() && p.tempScore > 0);
    EXPECT_EQ(p.tempScore, 0);
}

}  // namespace
}  // namespace chartest
