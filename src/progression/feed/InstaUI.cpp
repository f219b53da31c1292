/*
 * Fills the large view and animates it open or closed. SetInforPost stores the post and its tile
 * first; ImagePanelActive later uses that tile as the target to shrink into.
 */
#include "progression/feed/InstaUI.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void InstaUI::SetInforPost(std::shared_ptr<eng::ui::Sprite> spr, const std::string& like,
                           const std::string& caption, eng::Node* sip) {
    if (eng::ui::Image* image = imgSelected.Get()) {
        // A null picture is made clear, as an Image without a sprite would otherwise show as a
        // plain block; spr is tested before it is moved from.
        image->color = spr ? glm::vec4(1) : glm::vec4(0);
        image->sprite = std::move(spr);
    }
    if (eng::ui::Text* t = likeTxt.Get()) t->text = like;
    if (eng::ui::Text* t = captionTxt.Get()) t->text = caption;
    smallImgPos = sip;
}

void InstaUI::ImagePanelActive(int scale) {
    // Set at once, before the tween ends, so callers of open() see a closing view as closed.
    open_ = scale == 1;
    if (eng::Node* black = blackPanel.Get()) black->SetActive(open_);
    eng::Node* panel = postPanel.Get();
    if (!panel) return;
    if (open_) {
        panel->SetLocalPosition({0, 0, 0});
    } else if (eng::Node* tile = smallImgPos.Get()) {
        // Canvas positions: the tile sits deep in the scrolled grid, the panel on the canvas itself.
        const glm::vec2 travel = eng::ui::Rt(*tile).CanvasPosition() - eng::ui::Rt(*panel).CanvasPosition();
        eng::tween::LocalMove(*panel, panel->localPosition() + glm::vec3(travel, 0), kOpenTime);
    }
    // If the tile is gone by closing time, the panel just shrinks where it stands.
    eng::tween::Scale(*panel, static_cast<float>(scale), kOpenTime);
}
