// The screens controller of the home and catwalk scene: the rules it shows (ruby texts, upgrade faces,
// reward cards, progress numbers), the time scale around the reward popups and the connectivity check,
// and the popups that answer a refused rewarded ad.

#include <gtest/gtest.h>

#include "battle/ui/UIManager.h"
#include "battle/ui/UiRules.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserData.h"
#include "services/ServicesFixture.h"
#include "services/ads/AdAction.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/connectivity/RetryInternet.h"

namespace {

using Events = Tovan::AdsManager::IAdsManagerObserver::Events;

// The value is cut, not rounded: 1999999 gives "1M" and -7.6 gives "-7". From 2^31 up, infinity
// included, the expected text is the lowest 32-bit integer, which gets no suffix because it is
// negative.
TEST(UiRules, TheRubyCounterShortensMillionsAndBillionsAndTruncates) {
    // The balance is a float: 999999936 and 2147483520 are the floats nearest below 10^9 and 2^31.
    const std::pair<float, const char*> cases[] = {{999999, "999999"},
                                                   {1000000, "1M"},
                                                   {1999999, "1M"},
                                                   {999999936.0f, "999M"},
                                                   {1000000000, "1B"},
                                                   {2147483520.0f, "2B"},
                                                   {2147483648.0f, "-2147483648"},
                                                   {INFINITY, "-2147483648"},
                                                   {12.9f, "12"},
                                                   {-7.6f, "-7"}};
    for (const auto& [rubies, text] : cases) EXPECT_EQ(ui_rules::RubyText(rubies), text) << rubies;
}

// The two faces exclude each other, and the price is written only along with the ruby face. A
// button that shows the ad face therefore keeps whatever price text it had.
TEST(UiRules, AnUpgradeButtonAlwaysKeepsOneFace) {
    const auto rich = ui_rules::UpgradeFacesFor(true);
    EXPECT_TRUE(rich.rubyFace && !rich.adsFace && rich.writePrice);
    const auto poor = ui_rules::UpgradeFacesFor(false);
    EXPECT_TRUE(!poor.rubyFace && poor.adsFace && !poor.writePrice);
}

// Ids run from 0 and equal the positions in their lists, so a card's picture path reveals which
// entry was picked: walk 2 must carry "Icon/Walk/2.png".
CustomizeData Catalogue(int walks, int bodyEffects) {
    CustomizeData c;
    for (int i = 0; i < walks; ++i)
        c.walkItems.push_back({i, "walk", "Icon/Walk/" + std::to_string(i) + ".png"});
    for (int i = 0; i < bodyEffects; ++i)
        c.effectItems.push_back({i, "Icon/BodyEffect/ef_" + std::to_string(i) + ".png", EffectType::Body});
    return c;
}

TEST(UiRules, TheRewardCardsOfferWhatThePlayerLacks) {
    // A fixed seed gives the same draws on each run with the same generator, so a failure can be
    // repeated.
    eng::Random random(5);
    UserData owner;
    owner.walkAnimState.fill(1);
    owner.activeEffectBody.fill(1);
    EXPECT_TRUE(ui_rules::ChooseRewardCards(owner, Catalogue(3, 3), random).empty()) << "nothing left to win";

    // With a single walk missing the result is one card; the list is not padded to three with
    // things the player already owns.
    UserData walksOnly = owner;
    walksOnly.walkAnimState[2] = 0;
    auto cards = ui_rules::ChooseRewardCards(walksOnly, Catalogue(3, 3), random);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].kind, GamePlayRewardItem::WALK);
    EXPECT_EQ(cards[0].id, 2);
    EXPECT_EQ(cards[0].picture, "Icon/Walk/2.png") << "the catalogue entry at the walk's id";

    UserData oneEffect = owner;
    oneEffect.activeEffectBody[1] = 0;
    cards = ui_rules::ChooseRewardCards(oneEffect, Catalogue(3, 3), random);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].kind, GamePlayRewardItem::EFFECT);
    EXPECT_EQ(cards[0].id, 1);
    EXPECT_EQ(cards[0].name, "Effect");

    UserData fresh;  // a new player lacks most things: effect, walk, another effect
    // The picks are random but the order of kinds is not, so twenty draws from one generator look
    // for a round in which the two effects coincide or a kind changes place.
    for (int round = 0; round < 20; ++round) {
        cards = ui_rules::ChooseRewardCards(fresh, Catalogue(3, 4), random);
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(cards[0].kind, GamePlayRewardItem::EFFECT);
        EXPECT_EQ(cards[1].kind, GamePlayRewardItem::WALK);
        EXPECT_EQ(cards[2].kind, GamePlayRewardItem::EFFECT);
        EXPECT_NE(cards[0].id, cards[2].id) << "the second effect is another one";
    }
}

// Of pets 0 to 3 the player owns 0 and 2, which leaves 1 and 3 in catalogue order. Owning all four
// leaves an empty list, the case in which the popup must stay shut.
TEST(UiRules, ThePetPopupOffersOnlyPetsNotOwned) {
    CustomizeData c;
    for (int i = 0; i < 4; ++i) c.petItems.push_back({i, "pet"});
    UserData u;
    u.petList = {0, 2};
    EXPECT_EQ(ui_rules::PetCandidates(u, c), (std::vector<int>{1, 3}));
    u.petList = {0, 1, 2, 3};
    EXPECT_TRUE(ui_rules::PetCandidates(u, c).empty());
}

// The bar starts half a topic below the value passed in: 50 runs from 0 to 0.5, and 100 runs from
// 0.5 to 1. Only the second of these opens the topic.
TEST(UiRules, TheProgressPopupGrowsByHalfAndOpensTheTopicAtAHundred) {
    const auto half = ui_rules::ProgressFor(50);
    EXPECT_FLOAT_EQ(half.startFill, 0);
    EXPECT_FLOAT_EQ(half.endFill, 0.5f);
    EXPECT_EQ(ui_rules::PercentText(half.startPercent), "0%");
    EXPECT_EQ(ui_rules::PercentText(half.endPercent), "50%");
    EXPECT_FALSE(half.opensTopic);
    const auto full = ui_rules::ProgressFor(100);
    EXPECT_FLOAT_EQ(full.startFill, 0.5f);
    EXPECT_FLOAT_EQ(full.endFill, 1);
    EXPECT_EQ(full.startPercent, 50);
    EXPECT_EQ(full.endPercent, 100);
    EXPECT_TRUE(full.opensTopic);
    EXPECT_EQ(ui_rules::ShortNumber(1.5f), "1.5");
    EXPECT_EQ(ui_rules::ShortNumber(2), "2");
    EXPECT_EQ(ui_rules::ShortNumber(3), "3");
}

/// A screens controller on its own, with the nodes the tests look at.
class UIManagerTest : public ServicesTest {
  protected:
    // These pointers refer to objects that belong to the world. They are set by Build and dangle
    // once the world is reset, until the next Build fills them again.
    UIManager* ui = nullptr;
    Tovan::Utilities::NotificationCenter* hub = nullptr;
    eng::Node* rubyFace = nullptr;
    eng::Node* adsFace = nullptr;
    eng::ui::Text* price = nullptr;
    eng::ui::Text* level = nullptr;

    // Makes the world from the given services settings, then wires a controller by hand with just
    // the nodes the tests read. An empty string is the online case here; the offline tests pass a
    // JSON text with "network" false.
    void Build(const std::string& servicesJson = "") {
        MakeWorld(servicesJson);
        eng::World::BuildScope scope(*world);
        hub = &MakeAdHub();
        eng::Node& canvas = world->CreateNode("canvas");
        ui = &canvas.Add<UIManager>();
        rubyFace = &canvas.AddChild("upgradeRubyRuby");
        adsFace = &canvas.AddChild("upgradeRubyAds");
        ui->upgradeRubyRuby = rubyFace;
        ui->upgradeRubyAds = adsFace;
        price = &canvas.AddChild("price").Add<eng::ui::Text>();
        level = &canvas.AddChild("level").Add<eng::ui::Text>();
        ui->upgradeRubyTmp = price;
        ui->bonusRubyLevel = level;
        eng::Node& lost = canvas.AddChild("lostInternet");
        ui->lostInternet = &lost.Add<RetryInternet>();
        // The three popups start hidden, so finding one active later proves that the controller
        // opened it.
        lost.SetActive(false);
        ui->noVideo = &canvas.AddChild("noVideo");
        ui->noVideo->SetActive(false);
        ui->uiNoInternetLoginTime = &canvas.AddChild("uiNoInternetLoginTime");
        ui->uiNoInternetLoginTime->SetActive(false);
    }
    bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeSelf(); }
};

TEST_F(UIManagerTest, AnUpgradeThatBecomesAffordableShowsItsRubyFaceAgain) {
    Build();
    // The level text is updated even when the upgrade cannot be paid for, while 80 is never
    // written. The second call then has to turn the ruby face on again, not just hide the ad face.
    ui->ShowUpgradeRuby(false, 80, 3);
    EXPECT_FALSE(rubyFace->activeSelf());
    EXPECT_TRUE(adsFace->activeSelf());
    EXPECT_EQ(level->text, "LEVEL: 3");
    EXPECT_EQ(price->text, "") << "the price is left as it was";
    ui->ShowUpgradeRuby(true, 90, 4);
    EXPECT_TRUE(rubyFace->activeSelf()) << "never both faces gone";
    EXPECT_FALSE(adsFace->activeSelf());
    EXPECT_EQ(price->text, "90");
    EXPECT_EQ(level->text, "LEVEL: 4");
}

TEST_F(UIManagerTest, TheFirstGameHidesEveryHomePartFromTheThirdOn) {
    Build();
    eng::Node& home = world->CreateNode("uiHome");
    ui->uiHome = &home;
    // Two parts sit at indexes 0 and 1, below the first index that gets hidden, so the call has
    // nothing to switch off.
    for (int i = 0; i < 2; ++i) home.AddChild("part");
    ui->ShowUIFirstTime();
    EXPECT_TRUE(home.child(0).activeSelf() && home.child(1).activeSelf())
        << "fewer than three: nothing hidden";
    // Now there are four parts. Indexes 2 and 3 go dark, and the first two stay, among them the
    // one that holds the tap hint.
    for (int i = 0; i < 2; ++i) home.AddChild("part");
    eng::Node& tap = home.child(0).AddChild("tapToPlayTmp");
    ui->tapToPlayTmp = &tap;
    ui->ShowUIFirstTime();
    EXPECT_TRUE(home.child(0).activeSelf() && home.child(1).activeSelf());
    EXPECT_FALSE(home.child(2).activeSelf() || home.child(3).activeSelf());
    EXPECT_FLOAT_EQ(tap.localPosition().y, -250);
    // Half a second at 60 frames a second is enough for the hint to leave -250; the upper bound
    // checks that it does not overshoot -235.
    Frames(30);
    EXPECT_GT(tap.localPosition().y, -250) << "it bobs towards -235";
    EXPECT_LE(tap.localPosition().y, -235);
}

TEST_F(UIManagerTest, OfflineTheHomeScreenFreezesUntilThePlayerComesBackFromTheWiFiSettings) {
    Build(R"({"network": false})");
    ui->StartCheckingInternet();
    EXPECT_TRUE(ui->uiNoInternetLoginTime->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0);
    // The connection returns while the time scale is 0. That alone must not lift the freeze: it
    // takes the retry click followed by a return to the game.
    data.Write("services.json", R"({"network": true})");  // back online, but the check stands still
    Frames(400);
    EXPECT_TRUE(ui->uiNoInternetLoginTime->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0);
    ui->OnClickRetryInternet();
    // The flag marks that the player left through the retry button. The resume below acts on it
    // and clears it, so a later ordinary return is not mistaken for one from the settings.
    EXPECT_TRUE(ui->justLostInternet);
    EXPECT_EQ(OutboxNames("device"), std::vector<std::string>{"open_settings"});
    // Pausing and resuming the world plays the part of leaving for the device settings and coming
    // back.
    world->SetPaused(true);
    world->SetPaused(false);
    EXPECT_FALSE(ui->uiNoInternetLoginTime->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 1);
    EXPECT_FALSE(ui->justLostInternet);
}

// The counterpart of the test before: no retry click, so justLostInternet is not set and the
// resume leaves both the popup and the time scale of 0 in place.
TEST_F(UIManagerTest, AReturnFromTheBackgroundWithoutTheRetryChangesNothing) {
    Build(R"({"network": false})");
    ui->StartCheckingInternet();
    world->SetPaused(true);
    world->SetPaused(false);
    EXPECT_TRUE(ui->uiNoInternetLoginTime->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 0);
}

TEST_F(UIManagerTest, ARefusedRewardedAdShowsTheNoVideoPopupOnlineAndTheRetryOffline) {
    Build();
    // The same event is posted in both halves of the test; only the network setting differs, and
    // it alone decides which popup answers.
    hub->PostNotification(nullptr, Events::OnRewardedAdNotAvailable, std::any(Tovan::AdsManager::AdAction()));
    Frames(2);
    EXPECT_TRUE(ui->noVideo->activeSelf());
    EXPECT_FALSE(ui->lostInternet->node().activeSelf());
    ui->ShowPopupNoVideo(false);
    EXPECT_FALSE(ui->noVideo->activeSelf());
    // The first world is destroyed before Build makes another one. From here until that call
    // returns, ui and hub must not be used.
    world.reset();

    Build(R"({"network": false})");
    hub->PostNotification(nullptr, Events::OnRewardedAdNotAvailable, std::any(Tovan::AdsManager::AdAction()));
    Frames(2);
    EXPECT_FALSE(ui->noVideo->activeSelf());
    ASSERT_TRUE(ui->lostInternet->node().activeSelf());
    EXPECT_TRUE(ui->lostInternet->retryAction) << "the retry asks for the same reward again";
    ui->ShowPopupLostInternet(false);
    EXPECT_FALSE(ui->lostInternet->node().activeSelf());
}

/// The pre-battle reward popups, with a catalogue that always has something to offer.
class RewardPopupTest : public UIManagerTest {
  protected:
    eng::Node* itemPopup = nullptr;
    eng::Node* petPopup = nullptr;
    // Two walks and two body effects are just enough for a new save to get the full set of three
    // cards: effect, walk and a different effect.
    CustomizeData catalogue = Catalogue(2, 2);
    UserData save;
    HubEar* ear = nullptr;

    void SetUp() override {
        Build();
        itemPopup = &world->CreateNode("gamePlayRewardUI");
        itemPopup->SetActive(false);
        ui->gamePlayRewardUI = itemPopup;
        ui->gamePlayRewardParent = &itemPopup->AddChild("cards");
        auto card = std::make_shared<eng::Template>();
        card->name = "card";
        // Cards are built as bare nodes without any parts, so these tests can count them but not
        // read what they display.
        card->build = [](eng::Node&) {};
        ui->gamePlayRewardItemPrefab = card;
        petPopup = &world->CreateNode("gamePlayPetUI");
        petPopup->SetActive(false);
        ui->gamePlayPetUI = petPopup;
        catalogue.petItems = {{0, "Kitten"}, {1, "Bunny"}};
        ear = &world->CreateNode("ear").Add<HubEar>();
        // The ear listens for requests for a rewarded ad, which lets a test prove that a tap did
        // not ask for one.
        ear->Listen(*hub, {Events::OnRewardedAdCall});
    }
    // Turns seconds into whole frames at 60 a second. Adding 0.5 rounds to the nearest frame, so
    // 0.3 gives 18 even if the float product falls slightly short; 0.05 gives 3.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(RewardPopupTest, TheItemPopupFreezesTheBattleOnlyOnceItHasAppeared) {
    ui->LoadRewardItem(save, catalogue);
    EXPECT_TRUE(itemPopup->activeSelf());
    EXPECT_EQ(ui->gamePlayRewardParent->childCount(), 3u);
    // The freeze has to fall between 0.3 and 0.5 seconds after the popup opens. Freezing sooner
    // would catch it before it has finished appearing.
    Seconds(0.3f);
    EXPECT_EQ(world->clock().timeScale(), 1) << "still appearing";
    Seconds(0.2f);
    EXPECT_EQ(world->clock().timeScale(), 0);
    EXPECT_FLOAT_EQ(itemPopup->localScale().x, 1);
    // No frame is stepped between this call and the check, so the time scale must be back at 1
    // when the call returns, although the popup is still visible.
    ui->OnClickNothankInGameReward();
    EXPECT_EQ(world->clock().timeScale(), 1) << "restored before the close animation";
    Seconds(0.5f);
    EXPECT_FALSE(itemPopup->activeSelf());
}

TEST_F(RewardPopupTest, ClaimingUnfreezesAndASecondTapOnTheClosingPopupDoesNothing) {
    ui->LoadRewardItem(save, catalogue);
    Seconds(0.5f);
    ASSERT_EQ(world->clock().timeScale(), 0);
    ui->OnClickClaimInGameReward(GamePlayRewardItem::WALK, 1, EffectType::Body);
    EXPECT_EQ(world->clock().timeScale(), 1);
    EXPECT_TRUE(ui->rewardPopupClosing());
    // Three frames into the close the scale is noted. The two taps that follow find
    // rewardPopupClosing() already true and must not disturb the running animation.
    Seconds(0.05f);
    const float closing = itemPopup->localScale().x;
    ui->OnClickNothankInGameReward();  // the second tap: no restart of the close, nothing granted
    ui->OnClickClaimInGameReward(GamePlayRewardItem::EFFECT, 0, EffectType::Body);
    Frames(1);
    EXPECT_GE(itemPopup->localScale().x, closing) << "the close goes on where it was";
    Seconds(0.5f);
    EXPECT_FALSE(itemPopup->activeSelf());
    EXPECT_EQ(world->clock().timeScale(), 1);
}

TEST_F(RewardPopupTest, ThePetPopupDoesNotFreezeAndNoAdIsAskedForOnceItCloses) {
    ui->LoadRewardPet(save, catalogue);
    EXPECT_TRUE(petPopup->activeSelf());
    // The save owns neither pet, so either id may be drawn.
    EXPECT_TRUE(ui->petRewardID == 0 || ui->petRewardID == 1);
    // A full second is longer than the item popup needs to freeze the battle, which shows that
    // this popup leaves the clock alone throughout.
    Seconds(1);
    EXPECT_EQ(world->clock().timeScale(), 1);
    ui->OnClickIgnorePet();
    // The pick comes after the popup was dismissed but before it has gone from the screen, when
    // its button can still be tapped. Two frames then give a request time to reach the ear.
    ui->OnClickPickPet();
    Frames(2);
    EXPECT_FALSE(ear->Heard(Events::OnRewardedAdCall));
    Seconds(0.5f);
    EXPECT_FALSE(petPopup->activeSelf());
}

TEST_F(RewardPopupTest, NothingToOfferShowsNoPopup) {
    // Both catalogue pets are owned here, and further down every walk and body effect too, so each
    // loader finds nothing to offer and must leave its popup hidden.
    save.petList = {0, 1};
    ui->LoadRewardPet(save, catalogue);
    EXPECT_FALSE(petPopup->activeSelf());
    save.walkAnimState.fill(1);
    save.activeEffectBody.fill(1);
    ui->LoadRewardItem(save, catalogue);
    EXPECT_FALSE(itemPopup->activeSelf());
    // Waits past the moment at which an opened item popup would have stopped time, to catch a
    // freeze that arrives without a popup.
    Seconds(1);
    EXPECT_EQ(world->clock().timeScale(), 1);
}

TEST_F(UIManagerTest, CountersShowTheBattleNumberAndEveryRubyLabel) {
    Build();
    eng::Node& n = world->CreateNode("labels");
    auto& battle = n.AddChild("battleCount").Add<eng::ui::Text>();
    auto& banner = n.AddChild("tmpTopicBattleCount").Add<eng::ui::Text>();
    auto& r1 = n.AddChild("ruby1").Add<eng::ui::Text>();
    auto& r2 = n.AddChild("ruby2").Add<eng::ui::Text>();
    ui->battleCount = &battle;
    ui->tmpTopicBattleCount = &banner;
    // The balance can appear in several places, so the labels form a list and RenderRuby has to
    // write to each one. 1500000 is cut to "1M".
    ui->rubyTmp = {&r1, &r2};
    UserData u;
    u.playTime = 7;
    ui->RenderUserData(u);
    ui->RenderRuby(1500000);
    EXPECT_EQ(battle.text, "BATTLE 7");
    EXPECT_EQ(banner.text, "BATTLE 7");
    EXPECT_EQ(r1.text, "1M");
    EXPECT_EQ(r2.text, "1M");
    // No label for likes was assigned in this test, so the call only has to return without one.
    ui->RenderLike(39);
}

}  // namespace
