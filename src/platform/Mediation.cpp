/*
 * Maps each ad format to a fixed text with static lifetime; a value outside the enumeration gives
 * an empty text, never null.
 */
#include "platform/Mediation.h"

namespace platform {

const char* AdFormatText(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

}  // namespace platform
