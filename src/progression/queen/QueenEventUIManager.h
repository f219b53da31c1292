#pragma once
// QueenEventUIManager: the screen over the queen road: the ruby counter, the progress panel with its
// buttons (the star ad, no thanks, a new battle), the queen's speech box whose lines type out with her
// voice, and the congratulations panel with the new name tag at each hundred.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "progression/queen/QueenEventTextBox.h"

namespace eng {
class Node;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class QueenEventManager;

class QueenEventUIManager : public eng::Component {
  public:
    eng::Ref<QueenEventManager> queenEventManager;
    eng::Ref<eng::ui::Text> rubyTmp;
    /// The star amount on the ad button.
    eng::Ref<eng::ui::Text> adStarTmp;
    eng::Ref<eng::Node> uiNormalProgress;
    eng::Ref<eng::Node> uiNormalBtn;
    eng::Ref<eng::Node> uiNormalNewBattleBtn;
    eng::Ref<eng::Node> uiNoThanksBtn;
    eng::Ref<eng::Node> uiCongratsHeader;
    eng::Ref<eng::Node> uiCongratsBtn;
    eng::Ref<eng::ui::Image> uiCongratsImg;
    eng::Ref<eng::Node> queenProgressBar;
    eng::Ref<eng::Node> textBox;
    eng::Ref<eng::ui::Text> text;
    std::shared_ptr<const QueenEventTextBox> textData;

    void RenderRuby(float ruby);
    /// Slides the progress panel in: the star ad after a battle, else the new battle button.
    void ShowQueenProgress(float time);
    /// The queen says one of her lines.
    void RenderTextBox();
    /// The queen's final line at the last rank.
    void RenderCongratTextBox();
    /// A hundred reached: the congratulations panel with the name tag under `text`.
    void ShowUiCongrats(const std::string& key);
    void HideTextBox();
    void OnClickGoHome();
    void OnClickAddStartByAds();

  private:
    /// After `delay` (showing the node first when `show`), it grows to 1.1 and settles back.
    void PopIn(eng::Node& node, float delay, bool show = false);
    /// The box pops after `delay` and the line types out over `typing` seconds, both with `ease`.
    void ShowLine(const std::string& line, float delay, float typing, eng::Ease ease);
};
