#pragma once
// Consent: the user-consent platform. It learns whether the player's region needs consent for ads,
// shows its own consent form when it does, remembers the answer, and can reopen its privacy options
// so the player may change it. Callbacks run on the main thread.
// Reach it with platform::Get<platform::Consent>(world).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Port.h"

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* EnumName(ConsentStatus status);

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

class Consent {
  public:
    using Done = std::function<void(std::optional<ConsentError>)>;

    virtual ~Consent() = default;
    /// Learns what the player's region needs; `done` gets an error or nothing.
    virtual void Update(const ConsentRequestParameters& parameters, Done done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    /// Shows the consent form when consent is required and not yet given; `done` runs once it is
    /// dismissed, or at once when none is needed.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    /// Whether ads may be requested now.
    virtual bool canRequestAds() const = 0;
    virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
    /// Reopens the form so the player may change the answer; `done` runs when it is dismissed.
    virtual void ShowPrivacyOptionsForm(Done done) = 0;
};

template <>
std::unique_ptr<Consent> Make<Consent>(eng::World& world);

}  // namespace platform
