#pragma once
// A stand-alone row of reaction icons: collects one icon per category as the battle goes and shows them
// one after another. The models carry their own rows (Character); this one suits a screen of its own.

#include <vector>

#include "battle/character/Character.h"

class ShowIconReaction : public eng::Component {
  public:
    eng::Ref<eng::Node> iconReactionRoot;
    std::vector<IconReaction> iconReaction;
    std::vector<eng::Ref<eng::Node>> sesstionIcon;
    std::vector<eng::Ref<eng::ui::Image>> sesstionIconFill;

    /// Appends the first icon of that category and its first child's fill image.
    void AddSesstionIcon(WhatIsItem whatIsItem);
    /// Icon k grows in after 0.1 × (k + 1) s, settles, and its fill fills.
    void CallShowIcon();
};
