#pragma once
// RatingAppManager: the five-star rating panel. Five stars send the player to the store's review flow;
// fewer open a feedback view whose submit thanks the player. Closing records the play count at which the
// player declined (`UserData::ignoreLevel`); `isRated` tells an opener not to ask again.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
}

class RatingAppManager : public eng::Component {
  public:
    // ---- Set by the scene builder
    std::array<eng::Ref<eng::Node>, 5> starOns;   ///< the lit stars of the voting view
    std::array<eng::Ref<eng::Node>, 5> starOns2;  ///< the stars of the feedback view, all lit
    eng::Ref<eng::Node> bgVoting, bgHighRate;
    eng::Ref<eng::Node> tmpRateNow, block, top, tmpThanks;
    /// The panel shown and hidden; its own node when unset.
    eng::Ref<eng::Node> panel;

    /// Shows the panel at its vote: no star lit.
    void OnOpen();
    void OnClose();
    /// Star `temp` (0 the first .. 4 the fifth) was tapped.
    void OnBtnClickStar(int temp);
    void OnClickClose();
    void OnClickSubmit();

    /// A second from now, asks for the store's review flow and launches it, logging each step. It goes on
    /// on its own once started, whatever becomes of the panel.
    void ie_RequestReview();

  private:
    eng::Node* Panel();
};
