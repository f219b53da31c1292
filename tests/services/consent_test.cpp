// The consent step: each outcome of the platform, the remembered answer, the privacy options, and the
// privacy-policy panel.

#include "platform/Consent.h"
#include "ServicesFixture.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "services/consent/ConsentFlow.h"

namespace {

using Tovan::UMP::ConsentFlow;

// Runs the consent step against a platform scripted by the services JSON, or one installed by the
// test, and counts how often each of its three listeners is called. Launch makes the world and
// then calls Start, which builds the flow, its panel and the listeners. Taps find their buttons by
// node name, because the form is created while the step runs. Answers and the policy agreement are
// kept in the data folder, so a second launch in the same test can find them.
class ConsentTest : public ServicesTest {
  protected:
    ConsentFlow* flow = nullptr;
    int started = 0, failed = 0, completed = 0;
    eng::Node* panel = nullptr;

    void Launch(const std::string& servicesJson) {
        MakeWorld(servicesJson);
        Start();
    }
    // Kept apart from Launch so that a test can install its own platform after MakeWorld and
    // before the flow exists. The counters are not cleared here, so a second launch adds to the
    // first.
    void Start() {
        eng::World::BuildScope scope(*world);
        flow = &world->CreateNode("ConsentFlow").Add<ConsentFlow>();
        panel = &world->CreateNode("panel");
        auto& button = panel->AddChild("btnContinue").Add<eng::ui::Button>();
        flow->canvasContainer = panel;
        flow->btnContinue = &button;
        flow->AddOnStartListener([this] { ++started; });
        flow->AddOnFailedListener([this] { ++failed; });
        flow->AddOnCompletedListener([this] { ++completed; });
    }
    // Searches below every root of the loaded scenes and gives null when nothing matches, which is
    // how the tests see that the form is gone.
    eng::Node* FindNode(const std::string& name) {
        for (eng::Scene* s : world->LoadedScenes())
            for (auto& root : s->roots())
                if (eng::Node* n = root->FindDeep(name)) return n;
        return nullptr;
    }
    void Tap(const std::string& name) {
        eng::Node* n = FindNode(name);
        // A failed ASSERT leaves Tap only, not the test that called it; it keeps the null node
        // from being used on the next line.
        ASSERT_TRUE(n) << name;
        n->Get<eng::ui::Button>()->Press();
    }
};

TEST_F(ConsentTest, ARegionThatNeedsNoFormCompletesOnceAtTheNextCheck) {
    Launch("");
    RunUntil([&] { return ConsentFlow::ConsentFlowCompleted(); });
    // Runs on well past the end, so that a second call of a listener would show in the counts.
    Frames(120);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(FindNode("consentForm"), nullptr);
    EXPECT_TRUE(log.Has("ConsentFlow:WaitConsentFlowComplete: completed"));
    EXPECT_FALSE(ConsentFlow::IsPrivacyOptionsRequired());
}

TEST_F(ConsentTest, AnErrorEndsTheStepThroughOnFailed) {
    Launch(R"({"consent": "error"})");
    // True means that the step has ended, not that it went well: here it turns true while
    // completed stays 0.
    RunUntil([&] { return ConsentFlow::ConsentFlowCompleted(); });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(
        log.Has("error: ConsentFlow:OnConsentInfoUpdated: The consent information could not be updated."));
    EXPECT_TRUE(log.Has("error: ConsentFlow:OnConsentInfoUpdated: True"));
}

TEST_F(ConsentTest, WhereConsentIsRequiredTheFormAsksOnceAndTheAnswerIsRemembered) {
    Launch(R"({"consent": "required"})");
    ASSERT_TRUE(RunUntil([&] { return FindNode("consentForm") != nullptr; }));
    Frames(120);
    EXPECT_EQ(completed, 0) << "nothing is decided while the form waits";
    EXPECT_FALSE(ConsentFlow::ConsentFlowCompleted());
    Tap("declineBtn");
    RunUntil([&] { return ConsentFlow::ConsentFlowCompleted(); });
    Frames(1);
    // Declining completes the step as well: it ends with an answer, whichever one it is.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(FindNode("consentForm"), nullptr);
    EXPECT_TRUE(ConsentFlow::IsPrivacyOptionsRequired());

    // The privacy options reopen the form; a new answer replaces the old one.
    ConsentFlow::ShowPolicyOptionsForm();
    ASSERT_TRUE(RunUntil([&] { return FindNode("consentForm") != nullptr; }));
    Tap("consentBtn");
    Frames(2);
    EXPECT_EQ(FindNode("consentForm"), nullptr);
    // Reading the file shows that the new answer was stored and is not just held in memory.
    EXPECT_NE(data.Read("consent.json").find("\"consent\""), std::string::npos);
    EXPECT_EQ(completed, 1) << "the privacy options leave the step as it ended";

    // A later launch needs no form.
    world.reset();
    // The counter belongs to the fixture and survives the world; left at 1, it would reach 2
    // below.
    completed = 0;
    Launch(R"({"consent": "required"})");
    RunUntil([&] { return ConsentFlow::ConsentFlowCompleted(); });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(FindNode("consentForm"), nullptr);
}

// A platform whose form is dismissed in a way that still forbids ad requests.
class ForbiddingConsent final : public platform::Consent {
  public:
    // An empty optional reports no error, so the flow gets past the failure path and on to the
    // form.
    void Update(const platform::ConsentRequestParameters&, Done done) override { done(std::nullopt); }
    platform::ConsentStatus consentStatus() const override { return platform::ConsentStatus::Required; }
    void LoadAndShowConsentFormIfRequired(Done done) override { done(std::nullopt); }
    // This is what keeps the step open: the update and the form both end without an error, yet the
    // flow goes on waiting.
    bool canRequestAds() const override { return false; }
    platform::PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override {
        return platform::PrivacyOptionsRequirementStatus::Required;
    }
    void ShowPrivacyOptionsForm(Done done) override { done(std::nullopt); }
};

TEST_F(ConsentTest, AnAnswerThatForbidsAdsEndsNothingAndTheWaitGoesOn) {
    MakeWorld();
    // Installed before Start, so the flow meets this platform from its first frame.
    platform::Install<platform::Consent>(*world, std::make_unique<ForbiddingConsent>());
    Start();
    Frames(300);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed + failed, 0);
    EXPECT_FALSE(log.Has("ConsentFlow:WaitConsentFlowComplete: completed"));
    // The repeated line shows that the flow is still checking and has not simply stopped. The
    // count is a lower bound, so the exact pace of the checks may change.
    EXPECT_GE(log.Count("ConsentFlow: ConsentFlowCompleted False"), 4u);
}

TEST_F(ConsentTest, ContinueStoresTheAgreementEachTimeAndHidesThePanel) {
    Launch("");
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    // Cleared first, so that the 1 read below can only come from this tap.
    world->Service<eng::Preferences>().SetInt(ConsentFlow::policyKey, 0);
    Tap("btnContinue");
    EXPECT_FALSE(panel->activeSelf());
    // The key is spelled out instead of using policyKey, so a change of the stored name, which
    // would lose agreements already given, fails here.
    EXPECT_EQ(world->Service<eng::Preferences>().GetInt("ConsentFlow_PolicyAgree"), 1);
    EXPECT_NE(data.Read("preferences.json").find("ConsentFlow_PolicyAgree"), std::string::npos);
    // "Policy" is also the link id inside the title text that the next test checks.
    flow->OnPolicyLinkClick("Policy", "Privacy Policy", 0);
    EXPECT_EQ(Outbox("device").back()["params"]["url"], flow->privacyPolicyUrl);
}

TEST_F(ConsentTest, TheTitleNamesTheApp) {
    MakeWorld();
    {
        eng::World::BuildScope scope(*world);
        flow = &world->CreateNode("ConsentFlow").Add<ConsentFlow>();
        // Only the title is set: the flow has to get through its first frame without a panel or a
        // button.
        flow->privacyPolicyTitle = &world->CreateNode("title").Add<eng::ui::Text>();
    }
    Frames(1);
    EXPECT_EQ(flow->privacyPolicyTitle->text,
              "To use Lumevia you must affirm that you have reviewed and acknowledged our "
              "<link=\"Policy\"><b><u>Privacy Policy</u></b></link>.");
}

}  // namespace
