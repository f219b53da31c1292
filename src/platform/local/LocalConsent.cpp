// The desktop's consent platform. services.json says what the player's region needs ("consent":
// "notRequired", "required", or "error" for an update that fails). Where consent is required, the
// platform shows its own form until the player answers; the answer is kept in "consent.json" in the
// data folder, so later launches need no form, and the privacy options reopen the form to change it.
// Every callback runs on the main thread, on a later frame than its request.

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "platform/Consent.h"
#include "platform/MainThread.h"
#include "platform/local/Dialogs.h"
#include "platform/local/ServicesFile.h"

namespace platform {

namespace {

constexpr const char* kFileName = "consent.json";

class LocalConsent final : public Consent {
  public:
    explicit LocalConsent(eng::World& world)
        : world_(world),
          services_(world.Service<local::ServicesFile>()),
          post_(world.Service<MainThread>().poster()),
          file_(world.dataDir() / kFileName) {
        if (std::optional<std::string> text = eng::AtomicFile::Read(file_)) {
            const auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_object() && j.value("answer", "") != "")
                answered_ = true;
            else
                spdlog::warn("Consent: {} is damaged; the answer is asked again", kFileName);
        }
    }

    void Update(const ConsentRequestParameters&, Done done) override {
        const std::string region = services_.config()->consent;
        if (region == "error") {
            Later(std::move(done), ConsentError{2, "The consent information could not be updated."});
            return;
        }
        required_ = region == "required";
        status_ = !required_ ? ConsentStatus::NotRequired
                             : (answered_ ? ConsentStatus::Obtained : ConsentStatus::Required);
        Later(std::move(done), std::nullopt);
    }

    ConsentStatus consentStatus() const override { return status_; }

    void LoadAndShowConsentFormIfRequired(Done done) override {
        if (status_ != ConsentStatus::Required) return Later(std::move(done), std::nullopt);
        ShowForm(std::move(done));
    }

    bool canRequestAds() const override {
        return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
    }

    PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override {
        if (status_ == ConsentStatus::Unknown) return PrivacyOptionsRequirementStatus::Unknown;
        return required_ ? PrivacyOptionsRequirementStatus::Required
                         : PrivacyOptionsRequirementStatus::NotRequired;
    }

    void ShowPrivacyOptionsForm(Done done) override {
        if (privacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required)
            return Later(std::move(done), ConsentError{3, "Privacy options are not required here."});
        ShowForm(std::move(done));
    }

  private:
    void Later(Done done, std::optional<ConsentError> error) {
        post_.Post([done = std::move(done), error] { done(error); });
    }

    void ShowForm(Done done) {
        if (form_) return Later(std::move(done), ConsentError{4, "The form is already showing."});
        local::DialogSpec spec;
        spec.name = "consentForm";
        spec.title = "Your privacy";
        spec.message =
            "We and our ad partners use data from this device, such as its advertising identifier, to "
            "show ads that suit you and to measure them. You can change your choice at any time in "
            "Settings.";
        spec.choices = {{"consentBtn", "Consent", true}, {"declineBtn", "Do not consent", false}};
        form_ = world_.Service<local::Dialogs>().Show(spec, [this, done = std::move(done)](int choice) {
            form_.Reset();
            Answer(choice == 0 ? "consent" : "decline");
            done(std::nullopt);
        });
    }

    // Either answer lets ads be asked for: declining means ads that are not personalised.
    void Answer(const std::string& answer) {
        answered_ = true;
        status_ = ConsentStatus::Obtained;
        const std::string text = nlohmann::json{{"answer", answer}}.dump();
        // The writer logs a write that fails; the answer then is asked again at the next launch.
        eng::AtomicFile::WriteLater(file_, text);
    }

    eng::World& world_;
    local::ServicesFile& services_;
    MainThread::Poster post_;
    std::filesystem::path file_;
    eng::Ref<eng::Node> form_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool required_ = false, answered_ = false;
};

}  // namespace

template <>
std::unique_ptr<Consent> Make<Consent>(eng::World& world) {
    return std::make_unique<LocalConsent>(world);
}

}  // namespace platform
