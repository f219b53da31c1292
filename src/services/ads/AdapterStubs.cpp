/*
 * Ends the start-up routine without calling OnFinished(), unlike AdsManager's start-up.
 */
#include "services/ads/AdapterStubs.h"

namespace Tovan::AdsManager {

eng::Routine AdmobAdapterManager::Loader() {
    IsInitialized = false;
    co_return;
}

}  // namespace Tovan::AdsManager
