#pragma once
// The live-stream overlay of a live battle: a viewer count that drifts upwards and invented comments that
// scroll up, at most four at a time. Comment rows are pooled and reused.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
struct Template;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

/// The viewers' pictures (asset keys), names and comments.
struct FakeCommentData {
    std::vector<std::string> avatar;
    std::vector<std::string> fakeName;
    std::vector<std::string> comment;
    std::vector<std::string> badComment;
};

class FakeComment : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> avatar, bg;
    eng::Ref<eng::ui::Text> commentText, fakeName;
    float fadeDuration = 0.15f;

    void OnSpawn(float delayTime, float actionTime);
    void OnMoveY();
    void OnHide();
};

class FakeLiveManager : public eng::Component {
  public:
    std::shared_ptr<const eng::Template> fakeCommentPrefab;
    std::shared_ptr<const FakeCommentData> fakeCommentData;
    eng::Ref<eng::ui::Text> viewerTmp;
    eng::Ref<eng::Node> commentContainer;
    eng::Ref<eng::Node> viewContain;
    int currentView = 0;
    int targetView = 0;
    bool commentAdding = false;
    float addViewDuration = 1.5f;
    float commentDuration = 1.2f;
    std::vector<eng::Ref<FakeComment>> commentSpawned;
    std::vector<eng::Ref<FakeComment>> poolComment;

    void ShowLiveUI();
    void AddView(int newView);
    void AddComment(bool isGoodEvent);
    /// Adds nothing, whatever it is given.
    void AddToMuchComment(int /*commentCount*/, float /*spamRate*/, bool /*isGoodEvent*/) {}
    void ViewDuration();
    void CommentDuration();
    void DisplayView();
};
