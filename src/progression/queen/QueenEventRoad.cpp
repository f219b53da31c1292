/*
 * Fills in a stand's labels and rival picture, and hides the picture when the player takes the
 * stand.
 */
#include "progression/queen/QueenEventRoad.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void QueenEventRoad::GetRoadData(const std::string& name, const std::string& rank, const std::string& star,
                                 std::shared_ptr<eng::ui::Sprite> picture) {
    if (characterName) characterName->text = name;
    if (characterRank) characterRank->text = rank;
    if (characterStar) characterStar->text = star;
    if (eng::ui::Image* img = botImg.Get()) {
        // Makes the picture visible again even if HideBot had hidden it, so a stand the player
        // occupies must not be refilled.
        img->node().SetActive(true);
        img->sprite = std::move(picture);
    }
}

void QueenEventRoad::HideBot() {
    if (botImg) botImg->node().SetActive(false);
}
