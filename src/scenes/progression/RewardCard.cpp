/*
 * Makes the template for one reward card. Its build function lays out a RewardItem on the root and
 * points the item's fields at the picture, ruby, amount and caption. The function captures
 * nothing, so every card it builds is independent of the others.
 */
#include "scenes/progression/RewardCard.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "progression/rewards/RewardItem.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"

namespace scenes {

std::shared_ptr<eng::Template> RewardItemTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "RewardItem";
    t->build = [](eng::Node& root) {
        root.name = "RewardItem";
        auto& ui = root.world().Service<eng::ui::UiSystem>();
        kit::Place(root, {0, 0}, {260, 320});
        eng::Node& card = kit::Panel(root, "card", {0, 0}, {260, 320});
        auto& item = root.Add<RewardItem>();

        auto& picture = card.AddChild("itemImage").Add<eng::ui::Image>();
        kit::Place(picture.node(), {0, 44}, {180, 180});
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // The picture has no sprite yet, and it shares the upper half of the card with the ruby.
        // Both start hidden so that filling the card can show the one it needs.
        picture.node().SetActive(false);
        item.itemImage = &picture;

        eng::Node& ruby = card.AddChild("rubyIcon");
        kit::Place(ruby, {0, 62}, {140, 126});
        auto& gem = ruby.Add<eng::ui::Image>();
        // Drawn at 100 x 90 and shown at 140 x 126, the same 10:9 shape.
        gem.sprite = ui.sprites().Svg("kit.ruby", kit::art::Ruby(), {100, 90});
        gem.preserveAspect = true;
        gem.raycastTarget = false;
        ruby.SetActive(false);
        item.rubyIcon = &ruby;

        auto& amount =
            kit::Label(card, "itemValueTmp", "", {0, -34}, {230, 76}, 60, kit::kWhite, 6, kit::kMagenta);
        amount.node().SetActive(false);
        item.itemValueTmp = &amount;
        // Unlike the amount, the caption stays active; its empty text shows nothing until it is
        // set.
        item.conceptTmp = &kit::Label(card, "conceptTmp", "", {0, -102}, {226, 54}, 38, kit::kPlum);
    };
    return t;
}

}  // namespace scenes
