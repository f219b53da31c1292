// The judging: the camera tour past both models, the judges' cards, the pet stars, the verdict and the
// win photo.

#include <spdlog/spdlog.h>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/BattleRules.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/MyCameraShake.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/map/Map.h"
#include "battle/map/MapManager.h"
#include "battle/photo/ScreenshotHandler.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/save/UserData.h"
#include "services/adpolicy/NativeTraveling.h"

namespace {
/// Where a world point shows on `content`, in its local units.
std::optional<glm::vec2> OnCanvas(eng::Camera* worldCam, eng::Node& content, glm::vec3 world) {
    // Goes from world to screen pixels to the rect's own units. Without a camera the result is
    // empty, and the callers then leave their position as it was.
    if (!worldCam) return std::nullopt;
    const glm::vec3 screen = worldCam->WorldToScreenPoint(world);
    return eng::ui::Rt(content).ScreenToLocal({screen.x, screen.y});
}
}  // namespace

// Works the verdict out afresh from the score manager and both star counts at each call, so it can
// be asked before or after WinActionEvent. A model that is gone counts as 0 stars, and without a
// score manager the answer is a loss.
bool GamePlayManager::playerWon() const {
    const int pp = player ? player->PetBonusStar() : 0;
    const int pb = bot ? bot->PetBonusStar() : 0;
    return scoreManager && scoreManager->IsPlayerWin(pp, pb);
}

void GamePlayManager::RateFashionEvent() {
    // A second call would start a second tour over the first, with its own cards.
    if (judgingStarted_) return;
    judgingStarted_ = true;
    // A crown stop still open is over: the judging has begun.
    if (crownEvent && crownEvent->isChostTime) crownEvent->StopChoseTime();
    if (currentMap) currentMap->RotateViewer();
    PlaySound(ClipName::TimeUp);
    if (uiManager) uiManager->TurnOffTopic();
    if (player) player->HideLight();
    if (bot) bot->HideLight();
    // Must come before CameraTour: ShowPoints(1) reads the bot's total from the score manager, not
    // from the bot.
    if (scoreManager && bot) scoreManager->botScore = bot->botAutoCalScore;
    CameraTour();
    // The like timer sets itself again each time it fires and keeps the newest id in addLike, so
    // cancelling that one id ends the whole chain.
    world().timers().Cancel(addLike);
    if (fakeLiveManager) fakeLiveManager->node().SetActive(false);
}

// Strings the moves, icons and cards into one sequence that ends in the verdict. The stop at each
// model lasts 0.6 s a star plus characterShowTime. With 0.5 s show time, 1 bot star and 2 player
// stars: 1 + 1.1 + 1 + 1.7 + 0.5 = 5.3 s.
void GamePlayManager::CameraTour() {
    if (NativeTraveling* native = NativeTraveling::Instance.Get()) native->TurnOffNative();
    const float c = characterShowTime;
    const int pb = bot ? bot->PetBonusStar() : 0;
    const int pp = player ? player->PetBonusStar() : 0;
    eng::Node* cam = _playerCamera.Get();
    if (!cam) {
        // No camera to move: the verdict comes when the tour would have ended.
        ShowPoints(1);
        ShowPoints(0);
        // The 2.5 s is the three camera moves of the tour (1 + 1 + 0.5) and the rest its two
        // stops, so a change to those lengths must be made here too. One bot star, two player
        // stars and c = 0.5 give 2.5 + 1.8 + 1 = 5.3 s.
        world().timers().After(eng::Ref<eng::Object>(this), 2.5 + 0.6 * (pb + pp) + 2 * c,
                               [this] { WinActionEvent(); });
        return;
    }
    const glm::vec3 start = cam->localPosition();
    const glm::vec3 euler = cam->localEulerAngles();
    // Not part of the sequence: the turn runs beside the first move, and both take 1 s.
    eng::tween::LocalRotate(*cam, {euler.x, 180, euler.z}, 1.0f);
    eng::Sequence tour = world().Service<eng::Tweens>().NewSequence(eng::Ref<eng::Object>(this));
    tour.Append(eng::tween::LocalMove(*cam, {-1.15f, 0.75f, start.z}, 1.0f));
    tour.AppendCallback([this] {
        if (bot) bot->CallShowIcon();
        // The routine keeps its own clock. The sequence goes on after its interval and doesn't
        // wait for the cards.
        StartRoutine(ShowPoints(1));
    });
    tour.AppendInterval(0.6f * static_cast<float>(pb) + c);
    tour.Append(eng::tween::LocalMove(*cam, {0, 0.75f, start.z}, 1.0f));
    tour.AppendCallback([this] {
        if (player) player->CallShowIcon();
        StartRoutine(ShowPoints(0));
    });
    tour.AppendInterval(0.6f * static_cast<float>(pp) + c);
    tour.Append(eng::tween::LocalMove(*cam, {-0.65f, start.y, 2.5f}, 0.5f));
    tour.AppendCallback([this] { WinActionEvent(); });
}

// Shows the cards for the bot when `who` is 1, otherwise for the player, then lets the stars fly
// if the model has any. Both models are looked up after a wait, never carried over it, because
// they may be gone by then.
eng::Routine GamePlayManager::ShowPoints(int who) {
    co_await eng::Seconds(3.5);
    Character* model = who == 1 ? static_cast<Character*>(bot.Get()) : static_cast<Character*>(player.Get());
    if (!scoreManager || !model) co_return;
    const int total = who == 1 ? scoreManager->botScore : scoreManager->PlayerScore();
    // The sub-scores are shared by both models' routines. They are read straight after this call
    // with no wait between, so the other routine can't replace them first.
    scoreManager->RandomSubScore(total);
    if (uiManager)
        uiManager->ShowPoint(scoreManager->subScore1, scoreManager->subScore2, scoreManager->subScore3);
    if (characterManager) characterManager->CallCharacterShowUILastGame(who, total);
    if (model->PetBonusStar() <= 0) co_return;
    co_await eng::Seconds(4.5);
    Character* again = who == 1 ? static_cast<Character*>(bot.Get()) : static_cast<Character*>(player.Get());
    if (!again) co_return;
    // Start kind 0 takes the start from the pet or model, so the empty position is not used.
    SpawnStar(*again, 0, {});
    again->StartRoutine(again->AddBonusScore(again->PetBonusStar()));
}

// Sends three stars from the pet, or from `startPosition` when `startKind` isn't 0, along a bent
// path and then on to the score label. Each star destroys itself on arrival.
void GamePlayManager::SpawnStar(Character& character, int startKind, glm::vec3 startPosition) {
    eng::Node* content = StarContent.Get();
    if (!starPrefab || !content) return;
    // The end point is one shared node, moved to this character's label at each call. Stars read
    // it when their first leg ends, so a call for the other model redirects those still on that
    // leg.
    if (starEndPos) {
        if (eng::Node* label = character.ScorePos())
            if (auto at = OnCanvas(worldCam.Get(), *content, label->position()))
                starEndPos->SetLocalPosition({at->x, at->y, 0});
    }
    glm::vec3 from{0};
    if (startKind == 0) {
        const glm::vec3 pet = character.currentPet ? character.currentPet->node().position()
                                                   : character.node().position() + glm::vec3(0.3f, 0.3f, 0);
        if (auto at = OnCanvas(worldCam.Get(), *content, pet)) from = {at->x, at->y, 0};
    }
    for (int i = 0; i < 3; ++i) {
        eng::Node& star = world().Instantiate(*starPrefab, content);
        if (startKind == 0)
            star.SetLocalPosition(from);
        else
            star.SetPosition(startPosition);
        // Both legs use this time: 0.75, 0.71 and 0.67 s, so the stars land after 1.5, 1.42 and
        // 1.34 s, the last one made arriving first.
        const float seconds = 0.75f - static_cast<float>(i) / 25.0f;
        // The bend is worked out from the star's local position, so the star has to be placed
        // first. wayPoints ends up with the last star's bend only; the path gets its own copy of
        // the values.
        const auto bend = IconBend(world().cosmeticRandom(), star.localPosition(), kCanvasUnitsPerUnit);
        wayPoints[0] = bend[0];
        wayPoints[1] = bend[1];
        // Weak handles, checked when a leg ends, since the star or the end point may have been
        // destroyed in flight.
        eng::Ref<eng::Node> self(&star);
        eng::Ref<eng::Node> end = starEndPos;
        eng::tween::LocalPath(star, {bend[0], bend[1]}, seconds).OnComplete([self, end, seconds] {
            if (!self) return;
            const glm::vec3 to = end ? end->localPosition() : self->localPosition();
            eng::tween::LocalMove(*self, to, seconds).OnComplete([self] {
                if (self) self->world().Destroy(*self);
            });
        });
    }
}

// Reached from the tour's end, from the timer that replaces the tour and from
// CameraStartShowEventStep2. The flag lets only the first one through, so the win or lose scene
// and the summary timer start once.
void GamePlayManager::WinActionEvent() {
    if (verdictGiven_) return;
    verdictGiven_ = true;
    if (eng::Node* cam = _playerCamera.Get()) cam->SetParent(nullptr, true);
    if (playerWon()) {
        if (mapManager) mapManager->PlayWinEffect();
        // A win leaves 10 s before the summary, for the attack panel and the finisher; a loss
        // leaves 5 s. The id is kept so that the pending summary can be found again.
        summaryTimer_ =
            world().timers().After(eng::Ref<eng::Object>(this), 10.0, [this] { SummaryGamePlaySession(); });
        if (uiAttackAnim) uiAttackAnim->LoadItemState();
        world().timers().After(eng::Ref<eng::Object>(this), 0.35, [this] { ShowAttackTut(); });
        if (uiAttackAnim)
            uiAttackAnim->OnShow([self = eng::Ref<GamePlayManager>(this)] {
                // The panel runs this later, so the manager is held by a handle and looked up
                // again.
                GamePlayManager* g = self.Get();
                if (!g) return;
                g->world().timers().After(eng::Ref<eng::Object>(g), 1.0, [g] { g->PlayerWin(); });
                g->PlaySound(ClipName::Top1);
                if (g->uiManager) g->uiManager->OnClickAttackTutUI();
            });
        else
            world().timers().After(eng::Ref<eng::Object>(this), 1.0, [this] { PlayerWin(); });
    } else {
        summaryTimer_ =
            world().timers().After(eng::Ref<eng::Object>(this), 5.0, [this] { SummaryGamePlaySession(); });
        if (characterManager && winPosition) characterManager->PlayerLose(winPosition->position());
        PlaySound(ClipName::Lose);
    }
}

void GamePlayManager::CameraStartShowEventStep2() { WinActionEvent(); }

void GamePlayManager::PlayerWin() {
    if (characterManager && winPosition) characterManager->PlayerWin(winPosition->position());
}

// The hint comes up in each won battle until ShowAttackTutDone clears the flag and saves the
// record.
void GamePlayManager::ShowAttackTut() {
    if (userData && userData->showAttackTut && uiManager) uiManager->ShowAttackTut();
}

void GamePlayManager::ShowAttackTutDone() {
    if (!userData) return;
    userData->showAttackTut = false;
    Save();
}

// ---- What a finisher asks of the battle

eng::Node* GamePlayManager::PlayerCamera() { return _playerCamera.Get(); }

void GamePlayManager::PlayCameraShake() {
    if (myCameraShake) myCameraShake->Play();
}

void GamePlayManager::CaptureScreen() {
    // The photo belongs to a won battle and is taken once, however often a finisher asks.
    if (!playerWon() || photoTaken_) return;
    photoTaken_ = true;
    if (uiManager) uiManager->CaptureScreenEffect();
    // The likes follow the score: 20 points give 25, and without a score manager the photo still
    // gets 5.
    const int likes = scoreManager ? scoreManager->PlayerScore() + 5 : 5;
    if (screenshot) {
        eng::Ref<UIManager> ui = uiManager;
        screenshot->StartRoutine(screenshot->CaptureScreenshot(
            [ui](std::shared_ptr<eng::ui::Sprite> photo) {
                if (UIManager* u = ui.Get()) u->ShowCaptureScreenResult(std::move(photo));
            },
            likes));
    } else if (uiManager) {
        // With nothing to take the picture, the result panel still opens, with no photo.
        uiManager->ShowCaptureScreenResult(nullptr);
    }
}
