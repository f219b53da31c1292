#pragma once
// GetModelUI: the model offer at the end of a battle. The offered model dances in the popup; "get it"
// takes her for a rewarded ad, "lose it" declines. Either way the battle's way out follows.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
}
class Player;
class GamePlayManager;

class GetModelUI : public eng::Component {
  public:
    eng::Ref<Player> showPlayerModel;
    eng::Ref<eng::ui::Button> getNowBtn, loseItBtn;
    eng::Ref<eng::Node> blackPanel;
    int modelID = 0;
    eng::Ref<GamePlayManager> gamePlayManager;

    void OnClickGetNow();
    void OnClickLoseIt();

  protected:
    void Start() override;

  private:
    bool answered_ = false;  // a second tap while the popup closes grants nothing again
};
