/*
 * Runs the runway's line through two phases. The start point builds the trigger, the player's
 * entry opens a choice and starts a timer, and that timer or an early call moves the line on. Once
 * the stops are used up, `itIsShowTime` flips and the same trigger stops models and starts the
 * rating instead. The trigger takes its shape from the hidden line's points, so it is rebuilt
 * after each move. Two smaller triggers report the player's arrival and send a player who is out
 * of bounds home.
 */
#include "battle/map/MapManager.h"

#include <spdlog/spdlog.h>

#include "battle/character/Character.h"
#include "battle/gameplay/GamePlayManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/defs/TopicData.h"
#include "foundation/flow/GameManager.h"

namespace {
// The trigger stands this high and this deep over the hidden line.
constexpr float kTriggerHeight = 2.0f;
constexpr float kTriggerDepth = 0.1f;

void MoveLine(eng::LineRenderer* line, glm::vec3 by) {
    if (!line) return;
    for (glm::vec3& p : line->points) p += by;
}

// Moves the first point and gives the second the same z, so a slanted line comes out level: with
// `beyond` 3, z values of 10 and 10.5 both become 13.
void PaintJudgingLine(eng::LineRenderer* line, float beyond) {
    if (!line || line->points.size() < 2) return;
    line->points[0].z += beyond;
    line->points[1].z = line->points[0].z;
}
}  // namespace

// Fits a box to the hidden line's ends. Ends (-2, 0, 5) and (2, 0, 5) give the centre (0, 1, 5),
// then converted to the node's space, and the size (4.1, 2, 0.1); the added depth keeps a straight
// line from making a flat box.
void MapManager::AddLineCollider() {
    if (!meshCollider || !lineRendererHide || lineRendererHide->points.size() < 2) return;
    const glm::vec3 a = lineRendererHide->points.front();
    const glm::vec3 b = lineRendererHide->points.back();
    eng::BoxCollider& box = *meshCollider;
    const glm::vec3 centre = (a + b) * 0.5f;
    box.center =
        meshCollider->node().InverseTransformPoint({centre.x, centre.y + kTriggerHeight * 0.5f, centre.z});
    box.size = {std::abs(b.x - a.x) + kTriggerDepth, kTriggerHeight, std::abs(b.z - a.z) + kTriggerDepth};
    box.isTrigger = true;
    box.SetEnabled(true);
}

void MapManager::TriggerStartPoint() {
    AddLineCollider();
    if (gamePlay) gamePlay->PlayerReady();
}

void MapManager::SpawnLable(const Topic& topic, const TopicData& topicData) {
    for (std::size_t i = 0; i < topic.topicItem.size(); ++i) {
        const auto it = topicData.lables.find(topic.topicItem[i].whatIsItem);
        if (it == topicData.lables.end()) continue;
        // The index counts skipped categories too, so a missing label leaves a gap and later ones
        // keep their stops: i = 2 lands at z = 2.93 + 2 * 3.66 = 10.25.
        const glm::vec3 at = startPos + static_cast<float>(i) * distantPos;
        const std::string key = it->second;
        world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
            key, eng::Ref<eng::Object>(this), [this, at, key](std::shared_ptr<eng::Template> label) {
                if (!label) {
                    spdlog::error("MapManager: Failed to load! {}", key);
                    return;
                }
                world().Instantiate(*label).SetPosition(at);
            });
    }
}

void MapManager::OnTriggerEnter(eng::Collider& other) {
    const std::string& tag = other.node().tag;
    if (!itIsShowTime) {
        if (tag != "Player") return;
        // Entering again restarts the wait, so no more than one advance is pending.
        world().timers().Cancel(nextLineRoutine);
        nextLineRoutine =
            world().timers().After(eng::Ref<eng::Object>(this), kAdvanceSeconds, [this] { GoToNextLine(); });
        if (gamePlay) gamePlay->StartChoseEvent();
        return;
    }
    if (tag != "Player" && tag != "Bot") return;
    if (auto* model = other.node().Get<Character>()) model->AnimStop2();
    // Each model that crosses is stopped, but only the first starts the rating.
    if (!called) {
        called = true;
        if (gamePlay) gamePlay->RateFashionEvent();
    }
}

void MapManager::DragLineNow() {
    // Left running, the timer would advance the line a second time and cut the next stop short.
    world().timers().Cancel(nextLineRoutine);
    nextLineRoutine = 0;
    GoToNextLine();
}

void MapManager::GoToNextLine() {
    nextLineRoutine = 0;
    if (itIsShowTime) return;  // the judging line stays
    if (meshCollider) meshCollider->SetEnabled(false);
    // The count starts at 1, so four advances move the line and the fifth falls through to the
    // judging line.
    if (choseCount < kStops) {
        MoveLine(lineRendererHide.Get(), distantPos);
        MoveLine(lineRendererShow.Get(), distantPos);
        AddLineCollider();
        ++choseCount;
        return;
    }
    if (gamePlay) gamePlay->EndChoseItem();
    PaintJudgingLine(lineRendererHide.Get(), kJudgingBeyond);
    PaintJudgingLine(lineRendererShow.Get(), kJudgingBeyond);
    // Set before the trigger is rebuilt, so that an entry at the new place counts as judging and
    // opens no further choice.
    itIsShowTime = true;
    AddLineCollider();
}

void MapManager::PlayWinEffect() {
    for (const auto& effect : winEffect)
        if (effect) {
            effect->Stop(true);
            effect->Play();
        }
}

void MapManager::TurnOffLigh() {
    eng::Light* light = directionalLigh.Get();
    if (!light) return;
    // The light is passed as the tween's owner because both lambdas hold it as a raw pointer.
    world().Service<eng::Tweens>().To<float>(
        eng::Ref<eng::Object>(light), [light] { return light->intensity; },
        [light](float v) { light->intensity = v; }, 0.0f, 2.0f);
}

// ---- The start point

void CheckStartPoint::Start() {
    if (mapManager) return;
    // The scene's map manager stands on the object named "MapManager".
    for (eng::Scene* scene : world().LoadedScenes())
        for (const auto& top : scene->root().children())
            if (eng::Node* found = top->FindDeep("MapManager"))
                if (auto* manager = found->Get<MapManager>()) {
                    mapManager = manager;
                    return;
                }
}

void CheckStartPoint::OnTriggerEnter(eng::Collider& other) {
    if (other.node().tag == "Player" && mapManager) mapManager->TriggerStartPoint();
}

// ---- Out of bounds

void MoveError::OnTriggerEnter(eng::Collider& other) {
    // A count rather than a flag: with two player colliders inside, one leaving still leaves the
    // other noted.
    if (other.node().tag == "Player") ++playersInside_;
}

void MoveError::OnTriggerExit(eng::Collider& other) {
    if (other.node().tag == "Player" && playersInside_ > 0) --playersInside_;
}

void MoveError::FixedUpdate() {
    // `trigger` stays set, so the home scene is requested once although this runs on every physics
    // step.
    if (playersInside_ <= 0 || trigger) return;
    trigger = true;
    spdlog::warn("Error Move Out");
    if (GameManager* game = GameManager::Instance.Get()) game->CallLoadScene(GameManager::kHomeScene);
}
