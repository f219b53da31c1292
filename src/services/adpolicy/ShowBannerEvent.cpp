/*
 * Without a current world, the flag is stored but nothing is published.
 */
#include "services/adpolicy/ShowBannerEvent.h"

#include "engine/core/World.h"

void ShowBannerEvent::ShowBanner(bool active) {
    e.active = active;
    if (eng::World* world = eng::World::Current()) world->bus().Publish(e);
}
