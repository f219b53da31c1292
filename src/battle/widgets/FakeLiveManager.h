#pragma once
// The live-stream overlay of a live battle: a viewer count that drifts upwards and invented comments that
// scroll up, at most four at a time. Comment rows are pooled and reused.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/util/JsonFields.h"

namespace eng {
struct Template;
namespace ui {
class Graphic;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

/// The live stream's invented viewers: their pictures (asset keys), names, and the friendly and the
/// unfriendly comments they post. A definition asset.
struct FakeCommentData {
    static constexpr const char* kAssetName = "FakeCommentData";
    std::vector<std::string> avatar;
    std::vector<std::string> fakeName;
    std::vector<std::string> comment;
    std::vector<std::string> badComment;
};
JSON_FIELDS(FakeCommentData, avatar, fakeName, comment, badComment)

class FakeComment : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> avatar, bg;
    eng::Ref<eng::ui::Text> commentText, fakeName;
    float fadeDuration = 0.15f;

    /// The row turns transparent at once and, `delayTime` real seconds later, fades in over `actionTime`.
    void OnSpawn(float delayTime, float actionTime);
    /// One row up: 105 units over 0.15 s.
    void OnMoveY();
    /// Fades out over `fadeDuration`, then the row is hidden, which returns it to the pool.
    void OnHide();

  private:
    std::vector<eng::ui::Graphic*> Parts() const;
    void FadeAll(float alpha, float seconds);
    eng::Tween move_;
    float restY_ = 0;  // where the row is going
};

class FakeLiveManager : public eng::Component {
  public:
    std::shared_ptr<const eng::Template> fakeCommentPrefab;
    std::shared_ptr<const FakeCommentData> fakeCommentData;
    eng::Ref<eng::ui::Text> viewerTmp;
    eng::Ref<eng::Node> commentContainer;
    eng::Ref<eng::Node> viewContain;
    int currentView = 0;
    int targetView = 0;  // never below 0
    bool commentAdding = false;
    float addViewDuration = 1.5f;
    float commentDuration = 1.2f;
    std::vector<eng::Ref<FakeComment>> commentSpawned;  // on screen, oldest first
    std::vector<eng::Ref<FakeComment>> poolComment;     // every row made, in creation order

    void ShowLiveUI();
    void AddView(int newView);
    void AddComment(bool isGoodEvent);
    /// Adds nothing, whatever it is given.
    void AddToMuchComment(int /*commentCount*/, float /*spamRate*/, bool /*isGoodEvent*/) {}
    void ViewDuration();
    void CommentDuration();
    void DisplayView();

  private:
    FakeComment* TakeRow();
    void Fill(FakeComment& row, bool isGoodEvent);
    eng::Tween counter_;
};
