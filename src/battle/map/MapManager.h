#pragma once
// MapManager: the runway's stop line. It stands on the scene object named "MapManager". The line opens
// a choice stop when the player walks into it and moves 3.66 on, 9 s later or at once when the player
// equips early; after the fifth stop it becomes the judging line, 3 beyond, which stops each model and
// starts the judging. The visible line is drawn on the runway; a hidden twin gives the trigger its shape.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"

namespace eng {
class BoxCollider;
class Light;
class LineRenderer;
class ParticleSystem;
}  // namespace eng

class GamePlayManager;
struct Topic;
struct TopicData;

class MapManager : public eng::Component {
  public:
    static constexpr int kStops = 5;
    static constexpr float kAdvanceSeconds = 9;
    static constexpr float kJudgingBeyond = 3;

    eng::Ref<GamePlayManager> gamePlay;
    eng::Ref<eng::LineRenderer> lineRendererHide;
    eng::Ref<eng::LineRenderer> lineRendererShow;
    /// The line's trigger, shaped from the hidden line; it sits on this component's node.
    eng::Ref<eng::BoxCollider> meshCollider;
    std::vector<eng::Ref<eng::ParticleSystem>> winEffect;
    eng::Ref<eng::Light> directionalLigh;
    bool itIsShowTime = false;
    eng::TimerId nextLineRoutine = 0;
    int choseCount = 1;
    glm::vec3 startPos{-0.5f, 0.175f, 2.93f};
    glm::vec3 distantPos{0, 0, 3.66f};
    bool called = false;

    /// The player is at the start point: the line's trigger is built and the battle opens.
    void TriggerStartPoint();
    /// The topic's category labels along the runway, one at each stop.
    void SpawnLable(const Topic& topic, const TopicData& topicData);
    /// Cancels the pending advance and advances now.
    void DragLineNow();
    void PlayWinEffect();
    void TurnOffLigh();
    void TurnOnLigh() {}

  protected:
    void OnTriggerEnter(eng::Collider& other) override;

  private:
    void AddLineCollider();
    void GoToNextLine();
};

/// The start trigger: tells the map manager when the player arrives.
class CheckStartPoint : public eng::Component {
  public:
    eng::Ref<MapManager> mapManager;

  protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

/// The volume around the runway: a player who leaves the runway is sent back home, once.
class MoveError : public eng::Component {
  public:
    bool trigger = false;

  protected:
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

  private:
    int playersInside_ = 0;
};
