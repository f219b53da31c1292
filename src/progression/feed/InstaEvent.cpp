/*
 * Fills one shared event with the tapped post and publishes it on the current world's bus, where
 * InstaManager's subscription opens the large view.
 */
#include "progression/feed/InstaEvent.h"

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

InstaEvent InstaEvent::e;

InstaEvent::InstaEvent(std::shared_ptr<eng::ui::Sprite> spr, int like, std::string caption,
                       eng::Ref<eng::Node> imgPos)
    : spr(std::move(spr)), like(like), caption(std::move(caption)), imgPos(imgPos) {}

void InstaEvent::OnclickSelectImage(std::shared_ptr<eng::ui::Sprite> spr, int like,
                                    const std::string& caption, eng::Node* imgPos) {
    e.spr = std::move(spr);
    e.like = like;
    e.caption = caption;
    e.imgPos = imgPos;
    // With no current world nothing is published, but the picture is still let go below.
    if (eng::World* world = eng::World::Current()) world->bus().Publish(e);
    // The shared instance keeps no picture alive once the post is open.
    e.spr.reset();
}
