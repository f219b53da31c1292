#pragma once
// The win screen's needle that sweeps over three zones; where it stands decides by how much a rewarded
// ad multiplies the battle's rubies.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Text;
}

/// The dial's zones by the needle's local x: the outer edges beyond ±170 give 1.5, the middle ring
/// beyond ±45 gives 2, the centre (±45 included) gives 3.
float MultiplierAt(float needleX);
/// "+{0}" with `multiplier` × `rubies` in its shortest form: 1.5 × 210 reads "+315", 1.5 × 7 "+10.5".
std::string MultipliedRubyText(float multiplier, int rubies);

class MultiRewardRuby : public eng::Component {
  public:
    eng::Ref<eng::Node> arrow;
    eng::Ref<eng::Node> arrowTargetPos;
    eng::Ref<eng::ui::Text> rewardTmp;
    eng::Ref<eng::Node> adsBtn;
    int defaultRubyReward = 1;
    eng::Tween arrowTween;

    /// 1.5, 2 or 3 by where the needle stands.
    float GetMultiplication() const;
    /// Hides the ad button and stops the needle where it stands.
    void OnClickClaimAds();

  protected:
    void Start() override;
    void Update() override;
};
