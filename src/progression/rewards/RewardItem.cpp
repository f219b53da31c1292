/*
 * Fills one reward card by setting its texts and switching its ruby icon, amount and picture
 * nodes. The ruby and picture setters each undo what the other shows, so a card can be refilled as
 * either kind. References that are unset are skipped.
 */
#include "progression/rewards/RewardItem.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "progression/rewards/RewardPayout.h"

void RewardItem::SetRubyReward(int amount) {
    if (conceptTmp) conceptTmp->text = "Diamonds";
    if (itemValueTmp) {
        itemValueTmp->text = std::to_string(amount);
        itemValueTmp->node().SetActive(true);
    }
    if (rubyIcon) rubyIcon->SetActive(true);
    if (itemImage) itemImage->node().SetActive(false);
}

void RewardItem::SetItemReward(std::shared_ptr<eng::ui::Sprite> picture, const std::string& caption) {
    if (conceptTmp) conceptTmp->text = caption;
    if (itemImage) {
        itemImage->sprite = std::move(picture);
        itemImage->node().SetActive(true);
    }
    if (itemValueTmp) itemValueTmp->node().SetActive(false);
    if (rubyIcon) rubyIcon->SetActive(false);
}

void RewardItem::ShowPicture(const std::string& pictureKey, const std::string& caption) {
    // Goes first: it drops the old sprite and turns the image node on, while LoadPicture only
    // hides the image by alpha until the new sprite arrives.
    SetItemReward(nullptr, caption);
    rewards::LoadPicture(*this, itemImage, pictureKey);
}

void RewardItem::SetCaption(const std::string& caption) {
    if (conceptTmp) conceptTmp->text = caption;
}
