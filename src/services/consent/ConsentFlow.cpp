/*
 * Start prepares the popup and launches a routine that waits for the policy agreement, asks the
 * platform for the consent state and then waits for completion. The platform answers through
 * callbacks that look up the live flow again and set `isCompleted`, which both the routine and
 * outside callers poll. The privacy options form can be opened later through its own routine,
 * which shares the agreement wait.
 */
#include "services/consent/ConsentFlow.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "foundation/settings/GameSettings.h"
#include "platform/Device.h"

namespace Tovan::UMP {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void ConsentFlow::Start() {
    try {
        // The title is a field, not a compile-time constant, hence the runtime format. "Welcome to
        // {}" takes the product name in place of the braces. If formatting throws, the assignment
        // never happens and the old text stays.
        titleString = fmt::format(fmt::runtime(titleString), ProductName());
    } catch (const fmt::format_error&) {
        spdlog::warn("ConsentFlow: the title is not a format; it is shown as written");
    }
    if (eng::ui::Text* title = privacyPolicyTitle.Get()) title->text = titleString;
    if (eng::ui::Button* button = btnContinue.Get()) {
        // Removes the listener of an earlier Start, so one click calls OnContinueClick once.
        button->onClick.Unsubscribe(continueListener_);
        const eng::Ref<ConsentFlow> self(this);
        continueListener_ = button->onClick.Subscribe(eng::Ref<eng::Object>(this), [self] {
            if (ConsentFlow* flow = self.Get()) flow->OnContinueClick();
        });
    }
    // Agreement is assumed before the routine starts, so its first wait ends without a pause
    // unless something sets the flag to false. The three fields are set first because the routine
    // reads them.
    isPrivacyAgreed = true;
    isCompleted = false;
    wfs = readyCheckInterval;
    StartRoutine(ShowConsentFlowUI());
}

bool ConsentFlow::IsPrivacyOptionsRequired() {
    eng::World* world = eng::World::Current();
    return world && platform::Get<platform::Consent>(*world).privacyOptionsRequirementStatus() ==
                        platform::PrivacyOptionsRequirementStatus::Required;
}

void ConsentFlow::ShowPolicyOptionsForm() {
    ConsentFlow& flow = Instance();
    flow.StartRoutine(ShowPolicyOptions(&flow));
}

// Holds a Ref rather than a plain pointer and reads it again after the wait, since the flow may be
// destroyed while the routine is suspended.
eng::Routine ConsentFlow::ShowPolicyOptions(eng::Ref<ConsentFlow> self) {
    spdlog::info("ConsentFlow: Showing privacy options form.");
    self->ShowPrivacyPolicyPopup();
    co_await eng::Play(self->WaitPrivacyPolicyComplete());
    ConsentFlow* flow = self.Get();
    if (!flow) co_return;
    flow->Platform().ShowPrivacyOptionsForm([](std::optional<platform::ConsentError> error) {
        if (error)
            spdlog::error("ConsentFlow: Error showing privacy options form with error: {}", error->message);
    });
}

// False while no flow is alive, so a caller that polls keeps waiting.
bool ConsentFlow::ConsentFlowCompleted() {
    ConsentFlow* flow = Live();
    const bool completed = flow && flow->isCompleted;
    spdlog::debug("ConsentFlow: ConsentFlowCompleted {}", TrueFalse(completed));
    return completed;
}

// The wait routines read the field; the preference only records the choice, 1 or 0, and is saved
// at once.
void ConsentFlow::SetPrivacyPolicyAgreement(bool isAgree) {
    isPrivacyAgreed = isAgree;
    auto& prefs = world().Service<eng::Preferences>();
    prefs.SetInt(policyKey, isAgree ? 1 : 0);
    prefs.Save();
}

void ConsentFlow::OnContinueClick() {
    SetPrivacyPolicyAgreement(true);
    if (eng::Node* panel = canvasContainer.Get()) panel->SetActive(false);
}

// The link's own arguments are ignored; every link opens the configured policy page.
void ConsentFlow::OnPolicyLinkClick(std::string, std::string, int) {
    platform::Get<platform::Device>(world()).OpenUrl(privacyPolicyUrl);
}

void ConsentFlow::ShowPrivacyPolicyPopup() { spdlog::debug("ConsentFlow:ShowPrivacyPolicyPopup"); }

// The order matters: onStart listeners run after the agreement and before the platform request
// goes out.
eng::Routine ConsentFlow::ShowConsentFlowUI() {
    spdlog::info("ConsentFlow:ShowConsentFlowUI");
    co_await eng::Play(WaitPrivacyPolicyComplete());
    onStart.Invoke();
    // The callback captures nothing, so it stays valid if this flow is gone when the answer
    // arrives.
    Platform().Update(platform::ConsentRequestParameters{.tagForUnderAgeOfConsent = false},
                      [](std::optional<platform::ConsentError> error) { OnConsentInfoUpdated(error); });
    co_await eng::Play(WaitConsentFlowComplete());
}

eng::Routine ConsentFlow::WaitPrivacyPolicyComplete() {
    // Tests before it sleeps, so an agreement already given costs no delay. A later one is noticed
    // within about one `wfs` interval.
    for (;;) {
        if (isPrivacyAgreed) {
            spdlog::info("ConsentFlow:WaitPrivacyPolicyComplete: completed");
            co_return;
        }
        co_await eng::Seconds(wfs);
    }
}

eng::Routine ConsentFlow::WaitConsentFlowComplete() {
    for (;;) {
        if (ConsentFlowCompleted()) {
            spdlog::info("ConsentFlow:WaitConsentFlowComplete: completed");
            co_return;
        }
        co_await eng::Seconds(wfs);
    }
}

// A failure also ends the flow, so that whoever waits for consent is not held up by an error.
// onFailed listeners run before the flag is set and still see the flow as incomplete.
void ConsentFlow::Fail(const std::string& text) {
    spdlog::error("ConsentFlow:OnConsentInfoUpdated: {}", text);
    ConsentFlow* flow = Live();
    if (!flow) return;
    flow->onFailed.Invoke();
    flow->isCompleted = true;
    spdlog::error("ConsentFlow:OnConsentInfoUpdated: {}", TrueFalse(true));
}

void ConsentFlow::OnConsentInfoUpdated(std::optional<platform::ConsentError> error) {
    if (error) return Fail(error->message);
    ConsentFlow* flow = Live();
    if (!flow) return;
    platform::Consent& consent = flow->Platform();
    spdlog::info("ConsentFlow:OnConsentInfoUpdated: {}", platform::EnumName(consent.consentStatus()));
    // The update only refreshes the consent state; completion is decided in this second callback,
    // after any required form.
    consent.LoadAndShowConsentFormIfRequired([](std::optional<platform::ConsentError> formError) {
        if (formError) return Fail(formError->message);
        // Looked up again because the flow may have gone while the form was open.
        ConsentFlow* flow = Live();
        if (!flow || !flow->Platform().canRequestAds()) return;  // the wait goes on checking
        spdlog::info("ConsentFlow:OnConsentInfoUpdated: Completed");
        // Set before the event, the reverse of Fail: onCompleted listeners already see
        // ConsentFlowCompleted() return true.
        flow->isCompleted = true;
        flow->onCompleted.Invoke();
    });
}

}  // namespace Tovan::UMP
