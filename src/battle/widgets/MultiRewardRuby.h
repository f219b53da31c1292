#pragma once
// The win screen's needle that sweeps over three zones; where it stands decides by how much a rewarded
// ad multiplies the battle's rubies.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Text;
}

class MultiRewardRuby : public eng::Component {
  public:
    eng::Ref<eng::Node> arrow;
    eng::Ref<eng::Node> arrowTargetPos;
    eng::Ref<eng::ui::Text> rewardTmp;
    eng::Ref<eng::Node> adsBtn;
    int defaultRubyReward = 1;

    /// 1.5, 2 or 3 by where the needle stands.
    float GetMultiplication() const;
    /// Hides the ad button and stops the needle where it stands.
    void OnClickClaimAds();
};
