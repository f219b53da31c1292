/*
 * Gives fixed names for three platform enums; each result is a string literal, so callers may keep
 * the pointer and must not free it.
 */
#include "platform/Analytics.h"

#include "platform/Attribution.h"
#include "platform/Consent.h"

namespace platform {

const char* EnumName(DependencyStatus status) {
    // Without a default case, compilers that warn about unhandled enumerators can flag a new one.
    // The values run from 0 to 7, so a cast 8 matches nothing and yields "?".
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

const char* EnumName(MediationNetwork network) {
    // Every value other than GoogleAdMob takes the second name, so a third network would be
    // misnamed until it has a branch here.
    return network == MediationNetwork::GoogleAdMob ? "GoogleAdMob" : "ApplovinMax";
}

const char* EnumName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // A value that matches no case still yields printable text, not null.
    return "?";
}

}  // namespace platform
