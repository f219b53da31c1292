#pragma once
// The popup that advertises a map the player has not unlocked and sends her to get it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class MapBanner : public eng::Component {
  public:
    eng::Ref<eng::ui::Button> getNowBtn, noThankBtn;
    eng::Ref<eng::ui::Image> bannerImg;
    int mapId = 0;
    eng::Ref<eng::Node> blackPanel;
    eng::Ref<eng::Node> main;
    std::string mapName;
    eng::Ref<eng::ui::Text> mapNameTmp;  // may be absent: shows `mapName`

    /// `spr` is the banner picture's asset key.
    void SetInfor(const std::string& spr, int id, const std::string& name);
    /// 1 shows the popup, 0 hides it.
    void BannerActive(int scale);
    void GetNow();

  protected:
    void Start() override;
};
