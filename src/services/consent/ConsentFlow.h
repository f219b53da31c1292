#pragma once
// ConsentFlow: the consent step at launch. It shows the privacy-policy panel, whose Continue button
// records the agreement and whose title links to the policy page, and asks the consent platform to
// update the consent information and show its own form where the player's region requires one. Start,
// failure and completion are raised as events; nothing waits for them, and ads load meanwhile. Later,
// the home screen's settings reopen the platform's privacy options through ShowPolicyOptionsForm.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/singleton/SingletonComponent.h"
#include "platform/Consent.h"

namespace Tovan::UMP {

class ConsentFlow : public Utilities::SingletonComponent<ConsentFlow> {
  public:
    static constexpr const char* policyKey = "ConsentFlow_PolicyAgree";

    /// The panel's title; {0} is the app's name.
    std::string titleString =
        "To use {0} you must affirm that you have reviewed and acknowledged our "
        "<link=\"Policy\"><b><u>Privacy "
        "Policy</u></b></link>.";
    /// Seconds between two checks of the waiting loops (0: every frame).
    float readyCheckInterval = 1;
    /// The wait between two checks, taken from `readyCheckInterval` when the flow starts; a frame
    /// before that.
    double wfs = 0;
    bool isCompleted = false;
    bool isPrivacyAgreed = false;
    /// A setting; the page the title's link opens.
    std::string privacyPolicyUrl = "https://tovan.example/privacy-policy";

    // ---- Wired by the scene builder
    eng::Ref<eng::Node> canvasContainer;
    eng::Ref<eng::ui::Text> privacyPolicyTitle;
    eng::Ref<eng::ui::Button> btnContinue;

    eng::Event<> onStart, onFailed, onCompleted;

    /// Whether the platform wants a way back to its privacy options (the home screen's button).
    static bool IsPrivacyOptionsRequired();
    /// Reopens the platform's privacy options.
    static void ShowPolicyOptionsForm();
    static bool ConsentFlowCompleted();

    void AddOnStartListener(std::function<void()> listener) { onStart.Subscribe({}, std::move(listener)); }
    void AddOnFailedListener(std::function<void()> listener) { onFailed.Subscribe({}, std::move(listener)); }
    void AddOnCompletedListener(std::function<void()> listener) {
        onCompleted.Subscribe({}, std::move(listener));
    }

    /// Keeps the answer, and stores it as 1 or 0 under "ConsentFlow_PolicyAgree".
    void SetPrivacyPolicyAgreement(bool isAgree);
    void ReadPrivacyPolicyAgreement() { isPrivacyAgreed = true; }
    void OnContinueClick();
    /// The title label's link taps: opens the policy page.
    void OnPolicyLinkClick(std::string linkID, std::string linkText, int linkIndex);
    void ShowPrivacyPolicyPopup();

    eng::Routine ShowConsentFlowUI();
    eng::Routine WaitPrivacyPolicyComplete();
    eng::Routine WaitConsentFlowComplete();
    /// The platform's answer to the update of the consent information.
    static void OnConsentInfoUpdated(std::optional<platform::ConsentError> error);

  protected:
    void Start() override;

  private:
    static eng::Routine ShowPolicyOptions(eng::Ref<ConsentFlow> self);
    static ConsentFlow* Live() { return _instance.Get(); }
    static void Fail(const std::string& text);
    platform::Consent& Platform() { return platform::Get<platform::Consent>(world()); }
    eng::SubscriptionId continueListener_ = 0;
};

}  // namespace Tovan::UMP
