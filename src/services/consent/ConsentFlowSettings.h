#pragma once
// ConsentFlowSettings: the policy texts of the consent step, as a settings asset. The flow itself
// shows its own title and does not read these.

#include <string>

#include "foundation/singleton/SingletonAsset.h"
#include "foundation/util/JsonFields.h"

namespace Tovan::ConsentFlow {

class ConsentFlowSettings : public Utilities::SingletonAsset<ConsentFlowSettings> {
  public:
    std::string PolicyTitle = "To use {app_name}, please agree to our privacy policy.";
    std::string PolicyMessage = "Press Continue to agree to the {privacy_policy} and start using the app.";
    std::string PolicyUrl = "https://tovan.example/privacy-policy";
    std::string NSUserTrackingUsageDescription =
        "This only uses device info for more interesting and relevant ads";
};
JSON_FIELDS(ConsentFlowSettings, PolicyTitle, PolicyMessage, PolicyUrl, NSUserTrackingUsageDescription)

}  // namespace Tovan::ConsentFlow
