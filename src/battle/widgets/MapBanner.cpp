/*
 * Wires the popup's two buttons at start, lets SetInfor fill in the map and lets BannerActive
 * scale the popup in or out. The id and name stored by SetInfor are what GetNow later logs and
 * hands to the game manager, so SetInfor has to run before the player can tap.
 */
#include "battle/widgets/MapBanner.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "services/analytics/GAManager.h"

void MapBanner::Start() {
    if (getNowBtn) {
        getNowBtn->OnClick(*this, &MapBanner::GetNow);
        eng::Node& pulse = getNowBtn->node();
        eng::Sequence beat = world().Service<eng::Tweens>().NewSequence(eng::Ref<eng::Object>(&pulse));
        beat.Append(eng::tween::Scale(pulse, 1.5f, 0.5f))
            .Append(eng::tween::Scale(pulse, 1.4f, 0.5f))
            .SetLoops(-1, eng::LoopType::Restart);
    }
    if (noThankBtn) noThankBtn->OnClick(eng::Ref<eng::Object>(this), [this] { BannerActive(0); });
}

void MapBanner::SetInfor(const std::string& spr, int id, const std::string& name) {
    mapId = id;
    mapName = name;
    if (mapNameTmp) mapNameTmp->text = name;
    if (bannerImg) widgets::ShowPicture(*bannerImg, spr);
}

void MapBanner::BannerActive(int scale) {
    const float s = static_cast<float>(scale);
    // The backdrop switches at once and is on for exactly 1, while the body takes 0.25 s to scale.
    if (blackPanel) blackPanel->SetActive(scale == 1);
    if (main) eng::tween::Scale(*main, s, 0.25f);
    // The 2.5 s delay applies to either direction, so this button also starts shrinking that much
    // later than the body.
    if (noThankBtn) eng::tween::Scale(noThankBtn->node(), s, 0.25f).SetDelay(2.5f);
}

void MapBanner::GetNow() {
    Tovan::Firebase::Analytics::GAManager::LogEvent("Banner_Map_Onclick_Get_Now", "name", mapName);
    if (GameManager* game = GameManager::Instance.Get()) game->MapBannerGetNow(mapId);
}
