/*
 * Simulates the audience of a live stream with a viewer count and a rising column of comments.
 * ShowLiveUI starts two repeats, one changing the viewer target and one adding a comment. Rows
 * come from a pool: an inactive row is taken, filled and faded in at the bottom while the others
 * move up, and the oldest fades out and becomes inactive, which frees it for reuse. The choices
 * draw on the world's cosmetic random source.
 */
#include "battle/widgets/FakeLiveManager.h"

#include <cmath>

#include "battle/widgets/WidgetTweens.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// ---- One comment row

std::vector<eng::ui::Graphic*> FakeComment::Parts() const {
    std::vector<eng::ui::Graphic*> parts;
    for (eng::ui::Graphic* g :
         {static_cast<eng::ui::Graphic*>(avatar.Get()), static_cast<eng::ui::Graphic*>(bg.Get()),
          static_cast<eng::ui::Graphic*>(commentText.Get()), static_cast<eng::ui::Graphic*>(fakeName.Get())})
        if (g) parts.push_back(g);
    return parts;
}

void FakeComment::FadeAll(float alpha, float seconds) {
    for (eng::ui::Graphic* g : Parts()) {
        // An earlier fade on the same graphic would go on writing its alpha, so it is stopped
        // first.
        world().Service<eng::Tweens>().Kill(*g);
        widgets::FadeTo(*g, alpha, seconds);
    }
}

void FakeComment::OnSpawn(float delayTime, float actionTime) {
    // A reused row may still carry a fade or some opacity, so it is made invisible at once, before
    // the delayed fade-in.
    for (eng::ui::Graphic* g : Parts()) {
        world().Service<eng::Tweens>().Kill(*g);
        g->color.a = 0;
    }
    world().timers().After(
        eng::Ref<eng::Object>(this), delayTime, [this, actionTime] { FadeAll(1, actionTime); },
        eng::TimeKind::Real);
}

// Example: a row at 0 is pushed towards 105. A second push while it passes 40 aims for 210, not
// 145, so the spacing of the rows holds.
void FakeComment::OnMoveY() {
    // Rows pushed twice in a frame go up twice: each push counts from where the last one was going.
    if (!move_.IsActive()) restY_ = node().localPosition().y;
    move_.Kill();
    restY_ += 105;
    move_ = eng::tween::LocalMoveY(node(), restY_, 0.15f).SetEase(eng::Ease::Linear);
}

void FakeComment::OnHide() {
    world().timers().CancelAll(*this);  // a fade-in still waiting must not bring it back
    FadeAll(0, fadeDuration);
    // Becoming inactive is what lets TakeRow pick this row again, so it waits until the fade is
    // over.
    world().timers().After(
        eng::Ref<eng::Object>(this), fadeDuration, [this] { node().SetActive(false); }, eng::TimeKind::Real);
}

// ---- The overlay

void FakeLiveManager::ShowLiveUI() {
    // The shift is relative and each call starts two more repeats, so this needs to be called once
    // per showing.
    if (viewContain) eng::tween::LocalMoveX(*viewContain, 500, 0.5f).SetRelative();
    const eng::Ref<eng::Object> self(this);
    world().timers().Every(self, addViewDuration, addViewDuration, [this] { ViewDuration(); });
    world().timers().Every(self, commentDuration, commentDuration, [this] { CommentDuration(); });
}

void FakeLiveManager::AddView(int newView) {
    // The target never drops below zero, whatever loss is drawn.
    targetView = std::max(0, targetView + newView);
    DisplayView();
}

void FakeLiveManager::ViewDuration() {
    eng::Random& dice = world().cosmeticRandom();
    const int r = dice.Range(0, 10);
    // The upper bound is exclusive: eight rolls in ten add 1 to 49 viewers, the other two take
    // away 1 to 9.
    AddView(r < 8 ? dice.Range(1, 50) : -dice.Range(1, 10));
}

void FakeLiveManager::DisplayView() {
    // One counter at a time: a new target restarts the count from the number shown.
    counter_.Kill();
    const float from = static_cast<float>(currentView);
    counter_ = world()
                   .Service<eng::Tweens>()
                   .Number(eng::Ref<eng::Object>(this), from, static_cast<float>(targetView), 0.25f,
                           [this](float count) {
                               // The displayed number is stored at each step, so a count that is
                               // cut short continues from what the viewer last saw.
                               currentView = static_cast<int>(std::lround(count));
                               if (viewerTmp) viewerTmp->text = std::to_string(currentView);
                           })
                   .OnComplete([this] {
                       // Counts again if rounding left the displayed number off the target.
                       if (currentView != targetView) DisplayView();
                   });
}

void FakeLiveManager::CommentDuration() { AddComment(world().cosmeticRandom().Range(0, 10) < 8); }

FakeComment* FakeLiveManager::TakeRow() {
    for (const eng::Ref<FakeComment>& row : poolComment)
        if (row && !row->node().activeSelf()) {
            row->node().SetActive(true);
            return row.Get();
        }
    if (!fakeCommentPrefab) return nullptr;
    eng::Node& made = world().Instantiate(*fakeCommentPrefab, commentContainer.Get());
    // The component may sit on a child, even an inactive one. A new row joins the pool for later
    // reuse; a prefab without the component yields null and no comment.
    FakeComment* row = made.GetInChildren<FakeComment>(true);
    if (row) poolComment.emplace_back(row);
    return row;
}

void FakeLiveManager::Fill(FakeComment& row, bool isGoodEvent) {
    if (!fakeCommentData) return;
    eng::Random& dice = world().cosmeticRandom();
    const FakeCommentData& data = *fakeCommentData;
    if (row.avatar && !data.avatar.empty()) widgets::ShowPicture(*row.avatar, dice.Pick(data.avatar));
    if (row.fakeName && !data.fakeName.empty()) row.fakeName->text = dice.Pick(data.fakeName);
    const std::vector<std::string>& texts = isGoodEvent ? data.comment : data.badComment;
    if (row.commentText && !texts.empty()) row.commentText->text = dice.Pick(texts);
}

void FakeLiveManager::AddComment(bool isGoodEvent) {
    if (commentAdding) return;
    FakeComment* row = TakeRow();
    if (!row) return;
    // Stops a climb left from the row's last use, which would otherwise pull it away from the
    // origin set below.
    world().Service<eng::Tweens>().Kill(row->node());
    commentSpawned.emplace_back(row);
    row->OnSpawn(0.25f, 0.25f);
    if (commentContainer && row->node().parent() != commentContainer.Get())
        row->node().SetParent(commentContainer.Get(), false);
    row->node().SetLocalPosition({0, 0, 0});
    Fill(*row, isGoodEvent);
    // The new row stays at the origin while each earlier one goes up by one step.
    for (const eng::Ref<FakeComment>& other : commentSpawned)
        if (other && other.Get() != row) other->OnMoveY();
    // The fifth row pushes out the oldest, so four remain. Each call adds one row and checks at
    // once, which is why testing for exactly five is enough.
    if (commentSpawned.size() == 5) {
        if (commentSpawned.front()) commentSpawned.front()->OnHide();
        commentSpawned.erase(commentSpawned.begin());
    }
}
