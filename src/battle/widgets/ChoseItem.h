#pragma once
// The highlight of one item slot at a choice stop; the fourth slot also carries the watch-an-ad marker.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ChoseItem : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Node>> itemSelected;  // the parts of the highlight
    eng::Ref<eng::Node> adsIcon, adsClaimArea;      // only on the ad slot; either may be absent

    /// Shows the highlight and hides the ad marker.
    void YouAreSelected();
    void YouAreUnSelected();
    /// Shows or hides the ad marker's parts that are present.
    void ControlAdsItem(bool state);
};
