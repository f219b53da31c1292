#pragma once
// CrownEvent: the crown stop of live, special and replayed battles. Between the last stop and the
// judging line a celebrity offers the best items the player passed by; each item put on restarts the
// countdown, and the stop ends when it runs out or the player skips.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace eng::ui

class GamePlayManager;

class CrownEvent : public eng::Component {
  public:
    static constexpr float kPanelRise = 550;
    static constexpr float kPanelSeconds = 0.75f;

    eng::Ref<eng::Node> crownUI;
    float choseTime = 6;
    eng::Ref<GamePlayManager> gamePlayManager;
    eng::Ref<eng::Node> uiTime;
    eng::Ref<eng::ui::Image> timeFill;
    eng::Ref<eng::ui::Button> skipBtn;
    eng::Ref<eng::Node> crownEffect;
    std::vector<std::string> des;
    eng::Ref<eng::ui::Image> celebAvatar;
    eng::Ref<eng::ui::Text> celebDes;
    eng::Ref<eng::ui::Text> celebName;
    /// Asset keys of the pictures of battles that are not special; a picture's file name is the
    /// celebrity's name ("Avatar/Lola.png" is Lola).
    std::vector<std::string> randomAvatar;
    bool isChostTime = false;
    float currentChostTime = 0;
    eng::Tween currentTween;

    /// The player reached the crown: the models slow down and the celebrity offers the items.
    void StartChoseTime();
    /// Restarts the countdown from `choseTime`.
    void OnClickEquipCelebItem();
    void OnClickSkip();
    /// Ends the stop: full speed, the buttons hidden, the panel out.
    void StopChoseTime();
    /// Whether the stop has been opened in this battle.
    bool opened() const { return opened_; }

  protected:
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;

  private:
    void ShowUI();
    void ShowCelebrity(const std::string& pictureKey);
    bool opened_ = false;
    bool skipWired_ = false;
};

/// The name a celebrity's picture gives her: its file name without "_avatar", words capitalised.
std::string CelebrityName(const std::string& pictureKey);
