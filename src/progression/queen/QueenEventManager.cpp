/*
 * Builds the queen road around the player's saved rank, places her on it and flies her forward
 * when she has stars to spend. GetData must come first, since StartShowData and StartLoadMap
 * return without a save. StartLoadMap spawns the stands by rising rank, then starts coroutines
 * that hand over through flags: LoadPlayerPos waits for spawnMapDone and fakeLoadingDone and sets
 * readyToMove, for which LoadPlayerNewPos waits. An advance is saved before anything moves, then
 * runs through MovePlayer, LoadWayPoint and ArriveAt. Spawning fills roadList, and the later steps
 * find their stands in it by rank.
 */
#include "progression/queen/QueenEventManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "foundation/sound/SoundManager.h"
#include "progression/queen/QueenEventRoad.h"
#include "progression/queen/QueenEventUIManager.h"
#include "progression/queen/QueenRules.h"
#include "progression/queen/TriggerCongratsFirework.h"
#include "services/analytics/LogFirebaseManager.h"

namespace {

constexpr int kRivals = 17;  // the rivals' names and pictures drawn from
const glm::vec3 kCameraTurn{11.3f, 189.0f, 1.932f};
const glm::vec3 kCameraTurnAtHundred{11.3f, 200.0f, 1.932f};

// Rank 0 counts as a hundred too, since 0 % 100 is 0; 200 does and 130 does not. Code that must
// treat the start differently tests for it separately, as the spawning loop does with r > 0.
bool IsHundred(int rank) { return rank % queen::kRanksPerTier == 0; }

// Runs from the alpha the graphic has at the time down to 0 and leaves the other colour channels
// alone. The node stays active, merely invisible.
eng::Tween FadeOut(eng::ui::Graphic& g, float seconds) {
    return g.world().Service<eng::Tweens>().To<float>(
        eng::Ref<eng::Object>(&g), [p = &g] { return p->color.a; }, [p = &g](float a) { p->color.a = a; },
        0.0f, seconds);
}

}  // namespace

QueenEventManager::QueenEventManager() {
    // The order matters: RenderTextBox passes the index of the line it picked, so entry i has to
    // be the voice of line i. Entry 6 is the one the final line asks for.
    for (ClipName clip :
         {ClipName::Text_Queen_1, ClipName::Text_Queen_2, ClipName::Text_Queen_3, ClipName::Text_Queen_4,
          ClipName::Text_Queen_5, ClipName::Text_Queen_6, ClipName::Text_Queen_7})
        queenTextBoxName.push_back(clip);
}

// Only pointers are kept, so both objects have to outlive this component's use of them.
void QueenEventManager::GetData(UserData& data, GameManager& game) {
    userData = &data;
    gameManager = &game;
}

void QueenEventManager::Save() {
    if (gameManager) gameManager->SaveUserData();
}

// Spawn files a key only once, so the first match is the only one. Rank 130 is found under key
// 370. Ranks outside the built stretch give null, so callers test the result.
QueenEventRoad* QueenEventManager::StandAt(int rank) const {
    const int key = queen::kLastRank - rank;
    for (const auto& [k, stand] : roadList)
        if (k == key) return stand.Get();
    return nullptr;
}

// ---- The visit's start

void QueenEventManager::StartShowData() {
    if (!userData) return;
    UserData& save = *userData;
    if (uiManager) uiManager->RenderRuby(save.currentRuby);
    // The model index comes from the save, so it is checked at both ends before it is used; out of
    // range, no model is equipped here.
    if (characterManager && allModelData && save.currentModel >= 0 &&
        static_cast<std::size_t>(save.currentModel) < allModelData->modelData.size())
        characterManager->CallPlayerEquipModel(
            allModelData->modelData[static_cast<std::size_t>(save.currentModel)], true);
    if (mainCamera && cameraHolder) mainCamera->SetParent(cameraHolder.Get(), false);
    // Range leaves out its upper bound, so the idle is 0 or 1. The dance and the walk are the ones
    // stored in the save.
    if (characterManager)
        characterManager->CallPlayerLoadAnim(fmt::format("Idle {0}", world().random().Range(0, 2)),
                                             fmt::format("Win Dance {0}", save.currentDanceAnim),
                                             fmt::format("CatWalk {0}", save.currentWalkAnim));
    if (save.playTime == 1)
        if (LogFirebaseManager* log = LogFirebaseManager::instance.Get()) log->LogCheckPoint(1, 10);
}

void QueenEventManager::StartLoadMap() {
    if (!userData) return;
    UserData& save = *userData;
    const int rank = std::clamp(save.currentRank, 0, queen::kLastRank);
    const int tier = queen::Tier(rank);
    // The running total behind the rivals' star labels. SpawnRoad adds to it for each piece, so
    // the pieces have to be spawned in rank order for the numbers to rise along the road.
    tempStar = queen::BotStarBase(save.currentStar, tier);

    if (fillProgress) fillProgress->fillAmount = static_cast<float>(rank) / queen::kLastRank;
    // Medals up to the current tier are full from the start, entry 0 included; TriggerMedal
    // animates one gained during the visit.
    for (int i = 0; i <= tier && i < static_cast<int>(triggerMedals.size()); ++i)
        if (eng::ui::Image* medal = triggerMedals[static_cast<std::size_t>(i)].Get()) medal->fillAmount = 1;

    const int tagCount = queenEventData ? static_cast<int>(queenEventData->rank.size()) : 0;
    // Granted once per save, because the flag is stored along with the tag. When no tags are
    // defined the flag stays clear, so a later visit can still grant it. The index stops at the
    // last tag.
    if (!save.triggerQueenEvent && tagCount > 0) {
        save.getFirstNameTag = true;
        save.nameTagIndex = std::min(save.nameTagIndex + 1, tagCount - 1);
        save.nameTagPath = queenEventData->rank[static_cast<std::size_t>(save.nameTagIndex)].nameTagPath;
        save.triggerQueenEvent = true;
        Save();
    }
    // The rank the next flight starts from. LoadWayPoint moves it on once it has collected its
    // route.
    lastRank = rank;

    // The stand behind the player, so that the road does not begin at her heels.
    if (rank == 0)
        SpawnPoint(startPointPrefab, 0, 0);
    else if (!IsHundred(rank))
        SpawnRoad(rank / queen::kRanksPerTier + 1, 0, rank - 1);

    // At rank 130 with a range of 200 the end is 330: after the stand behind, 129, come 130 to
    // 330, with middle points at 200 and 300. At rank 400 the sum of 600 is cut to 500, and the
    // road closes with the last point.
    const int end = std::min(rank + std::max(0, loadingRange), queen::kLastRank);
    for (int k = 0, r = rank; r <= end; ++k, ++r) {
        if (r == queen::kLastRank) {
            SpawnPoint(lastPointPrefab, k, r);
            break;
        }
        // The piece follows the stand's own rank, not the player's: 199 uses entry 2 and 201 uses
        // entry 3. Rank 0 falls through to the last branch, whose piece Spawn switches off when
        // the start point already holds the key.
        if (!IsHundred(r))
            SpawnRoad(r / queen::kRanksPerTier + 1, k, r);
        else if (r > 0)
            SpawnPoint(middlePointPrefab, k, r);
        else
            SpawnRoad(1, k, 0);
    }
    spawnMapDone = true;

    LoadSky();
    // Started only when roadList is complete, since all three look stands up in it.
    StartRoutine(LoadPlayerPos(this));
    StartRoutine(LoadPlayerNewPos(this));
    StartRoutine(SetRoadPosition(this));
}

void QueenEventManager::LoadSky() {
    // The sky is chosen while the map is built, so an advance into another tier during the visit
    // does not change it. The file numbers start at 1: tier 0 loads Sky_01 and tier 3 loads
    // Sky_04.
    const int tier = userData ? queen::Tier(userData->currentRank) : 0;
    const std::string key = fmt::format("Sky/Sky_0{0}.prefab", tier + 1);
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(key, eng::Ref<eng::Object>(this),
                                                                [this](std::shared_ptr<eng::Template> sky) {
                                                                    if (!sky) {
                                                                        spdlog::error("Failed to load!");
                                                                        return;
                                                                    }
                                                                    world().Instantiate(*sky);
                                                                });
}

// ---- Spawning

QueenEventRoad* QueenEventManager::SpawnRoad(int roadIndex, int turnIndex, int rank) {
    // A missing piece leaves its rank without a stand, which is why the users of StandAt have to
    // cope with gaps.
    if (roadIndex < 0 || static_cast<std::size_t>(roadIndex) >= roadPrefab.size() ||
        !roadPrefab[static_cast<std::size_t>(roadIndex)])
        return nullptr;
    QueenEventRoad* stand = Spawn(*roadPrefab[static_cast<std::size_t>(roadIndex)], turnIndex, rank);
    if (!stand) return nullptr;
    // Added before the label is made, so the first piece already shows the base plus one step. It
    // also runs for pieces whose label stays blank.
    tempStar += GetRange();
    // The draw is limited to 17 and to what the list holds, so a short list is not overrun; an
    // empty one gives a blank name or no picture.
    const int names = std::min<int>(kRivals, static_cast<int>(randomModelName.size()));
    const int pictures = std::min<int>(kRivals, static_cast<int>(randomModelImg.size()));
    const std::string name =
        names > 0 ? randomModelName[static_cast<std::size_t>(world().random().Range(0, names))] : "";
    // For a player on rank 130 the numbers reach as far as rank 140, and from 141 on the label is
    // blank. LabelStarsAhead later rewrites the nearest five from her own star count.
    const std::string star = userData && rank - userData->currentRank <= 10 ? std::to_string(tempStar) : "";
    std::shared_ptr<eng::ui::Sprite> picture =
        pictures > 0 ? randomModelImg[static_cast<std::size_t>(world().random().Range(0, pictures))]
                     : nullptr;
    // The number on the tile counts down to the last point: rank 130 reads 370.
    stand->GetRoadData(name, std::to_string(queen::kLastRank - rank), star, std::move(picture));
    return stand;
}

QueenEventRoad* QueenEventManager::SpawnPoint(const std::shared_ptr<const eng::Template>& point,
                                              int turnIndex, int rank) {
    return point ? Spawn(*point, turnIndex, rank) : nullptr;
}

QueenEventRoad* QueenEventManager::Spawn(const eng::Template& stand, int turnIndex, int rank) {
    eng::Node& node = world().Instantiate(stand);
    const int key = queen::kLastRank - rank;
    node.name = std::to_string(key);
    // Each further stand is turned a little more, which bends the road: at 0.5 degrees a step,
    // turn index 40 faces 20 degrees. The position is left to SetRoadPosition.
    node.SetLocalEulerAngles({0, rotateAngle * static_cast<float>(turnIndex), 0});
    QueenEventRoad* road = node.Get<QueenEventRoad>();
    const bool taken =
        std::any_of(roadList.begin(), roadList.end(), [key](const auto& e) { return e.first == key; });
    // A second stand under a taken key (the tier-1 piece made for rank 0 beside the start point) is not
    // on the road: at its place it would lie as a stray tile with a stray rival on the start platform.
    if (!taken)
        roadList.emplace_back(key, road);
    else
        node.SetActive(false);
    return road;
}

// Joins the stands into a road by putting each next rank at the end point of the one before. It
// relies on the list running by rising rank: a stand must have its final place before its own end
// point is read. The first stand stays where it was created and anchors the rest.
eng::Routine QueenEventManager::SetRoadPosition(eng::Ref<QueenEventManager> self) {
    co_await eng::NextFrame();
    QueenEventManager* m = self.Get();
    for (const auto& [key, stand] : m->roadList) {
        QueenEventRoad* here = stand.Get();
        // Key - 1 is the next rank: from key 371, rank 129, this looks up rank 130. The last built
        // stand finds no successor and is passed over.
        QueenEventRoad* next = m->StandAt(queen::kLastRank - (key - 1));
        if (here && next && here->endPos) next->node().SetPosition(here->endPos->position());
    }
}

int QueenEventManager::GetRange() {
    // This is the player's tier, not the stand's: from rank 290 the stands beyond 300 still use
    // the step of the player's own tier. Without a save it counts as tier 0.
    switch (userData ? queen::Tier(userData->currentRank) : 0) {
        case 0:
        case 1:
        case 2:
            return 1;
        case 3:
            return world().random().Range(1, 3);
        case 4:
            return world().random().Range(1, 4);
        default:
            return 0;
    }
}

// ---- Placing the player

void QueenEventManager::LabelStarsAhead(int rank, int stars, bool stopAtGap) {
    // With rank 130 and 42 stars, ranks 131 to 135 read 43 to 47. A missing stand either ends the
    // labelling or is skipped, as stopAtGap says.
    for (int i = 1; i <= 5; ++i) {
        QueenEventRoad* stand = StandAt(rank + i);
        if (!stand) {
            if (stopAtGap) return;
            continue;
        }
        if (stand->characterStar) stand->characterStar->text = std::to_string(stars + i);
    }
}

eng::Routine QueenEventManager::LoadPlayerPos(eng::Ref<QueenEventManager> self) {
    // The condition also holds once the manager is gone, so the wait can end; the reference is
    // then tested before use.
    co_await eng::WaitUntil([self] { return !self || (self->spawnMapDone && self->fakeLoadingDone); });
    QueenEventManager* m = self.Get();
    if (!m || !m->userData) co_return;
    UserData& save = *m->userData;
    QueenEventRoad* stand = m->StandAt(save.currentRank);
    // If the player's own rank has no stand, she is put on the last one spawned rather than
    // nowhere.
    if (!stand && !m->roadList.empty()) stand = m->roadList.back().second.Get();
    m->LabelStarsAhead(save.currentRank, save.currentStar, true);
    if (stand) {
        stand->HideBot();
        if (stand->characterName) stand->characterName->text = save.userName;
        if (stand->characterStar) stand->characterStar->text = fmt::format("{0}", save.currentStar);
        if (eng::ui::Text* added = stand->characterStarAdded.Get()) {
            // The same total that LoadPlayerNewPos adds, so the badge announces what the advance
            // will count.
            added->text = fmt::format("+{0}", queen::StarTotal(save.newStar, save.bonusLikeCost));
            m->addStarEffect = added->node().parent();
            // The badge is the advance's: without stars to add there is nothing to pop.
            if (m->addStarEffect)
                m->addStarEffect->SetActive(save.newStar != 0 && save.currentRank < queen::kLastRank);
        }
    }
    Player* player = m->characterManager ? m->characterManager->player.Get() : nullptr;
    // She becomes a child of the stand with zero offsets, so she takes its place and facing and
    // moves with it if the road is still being laid.
    if (player && stand && stand->playerStantPos) {
        player->node().SetParent(stand->playerStantPos.Get(), false);
        player->node().SetLocalPosition({0, 0, 0});
        player->node().SetLocalEulerAngles({0, 0, 0});
    }
    // Releases LoadPlayerNewPos. It comes after the placing, so that an advance does not start
    // before she stands on her old rank.
    m->readyToMove = true;
    if (IsHundred(save.currentRank) && m->mainCamera)
        m->mainCamera->SetLocalEulerAngles(kCameraTurnAtHundred);
    // With an advance to come, the panel and the queen's line are left to ArriveAt; shown here as
    // well, they would appear twice.
    if (save.newStar != 0 && save.currentRank < queen::kLastRank) co_return;
    if (QueenEventUIManager* ui = m->uiManager.Get()) {
        ui->ShowQueenProgress(0.5f);
        if (!IsHundred(save.currentRank)) ui->RenderTextBox();
    }
}

// ---- The advance

void QueenEventManager::AddMoreStar() { StartRoutine(LoadPlayerNewPos(this)); }

eng::Routine QueenEventManager::LoadPlayerNewPos(eng::Ref<QueenEventManager> self) {
    QueenEventManager* m = self.Get();
    if (!m->userData || m->newRank >= queen::kLastRank || m->userData->currentRank >= queen::kLastRank)
        co_return;
    // Taken from the save only while unset, so AddMoreStar repeats the advance with the same
    // stars. With no new stars it stays 0 and the wait below holds the routine back.
    if (m->tempNewStar == 0) m->tempNewStar = m->userData->newStar;
    co_await eng::WaitUntil([self] { return !self || (self->readyToMove && self->tempNewStar != 0); });
    m = self.Get();
    if (!m) co_return;
    UserData& save = *m->userData;
    const int total = queen::StarTotal(m->tempNewStar, save.bonusLikeCost);
    m->newRank = queen::AdvanceRank(save.currentRank, total);
    // The label is worked out from the old star count, so this block has to stay ahead of the
    // addition below, or the total would be counted twice.
    if (QueenEventRoad* stand = m->StandAt(m->newRank); stand && !IsHundred(m->newRank)) {
        stand->HideBot();
        if (stand->characterName) stand->characterName->text = save.userName;
        if (stand->characterStar) stand->characterStar->text = fmt::format("{0}", save.currentStar + total);
    }
    // The stars count whether or not the new stand is built.
    save.currentStar += total;
    // Gaps are skipped here, because the new rank may lie near or past the end of the built road.
    m->LabelStarsAhead(m->newRank, save.currentStar, false);
    // The old rank is kept because the name tag depends on the step from it to the new one, and
    // currentRank is overwritten next.
    const int fromRank = save.currentRank;
    save.currentRank = m->newRank;
    // A hundred's name tag comes with the rank, in the same save, so that leaving before the walk ends
    // keeps it and a later visit cannot grant it again.
    if (m->queenEventData && !m->queenEventData->rank.empty()) {
        const int tag = queen::NameTagIndexAfter(save.nameTagIndex, fromRank, m->newRank,
                                                 static_cast<int>(m->queenEventData->rank.size()));
        if (tag != save.nameTagIndex && tag >= 0) {
            save.nameTagIndex = tag;
            save.nameTagPath = m->queenEventData->rank[static_cast<std::size_t>(tag)].nameTagPath;
        }
    }
    // Saved before any motion, so the new rank and stars hold even if the scene is left during the
    // flight.
    m->Save();
    m->MovePlayer(m->newRank);
}

void QueenEventManager::MovePlayer(int rank) {
    auto& tweens = world().Service<eng::Tweens>();
    eng::Sequence seq = tweens.NewSequence(eng::Ref<eng::Object>(this));
    float walkAt = 0;
    // The badge pops for 0.35 s, settles, then drifts up and fades. It delays the flight by half a
    // second only when it is visible; otherwise the flight starts at once.
    if (eng::Node* badge = addStarEffect.Get(); badge && badge->activeInHierarchy()) {
        namespace tw = eng::tween;
        seq.Insert(0, tw::LocalMoveY(*badge, 0.09336f, 0.35f));
        seq.Insert(0, tw::Scale(*badge, glm::vec3(-0.0085f, 0.0085f, 0.008f), 0.35f));
        seq.Insert(0.35f, tw::LocalMoveY(*badge, 0.1f, 0.12f));
        seq.Insert(0.35f, tw::Scale(*badge, glm::vec3(-0.0075f, 0.0075f, 0.0075f), 0.15f));
        seq.Insert(0.5f, tw::LocalMoveY(*badge, 0.11f, 1).SetDelay(0.35f));
        std::vector<eng::ui::Graphic*> faded;
        if (auto* g = badge->Get<eng::ui::Graphic>()) faded.push_back(g);
        if (badge->childCount() > 0)
            if (auto* g = badge->child(0).Get<eng::ui::Graphic>()) faded.push_back(g);
        if (badge->childCount() > 1)
            if (auto* g = badge->child(1).Get<eng::ui::Graphic>()) faded.push_back(g);
        for (eng::ui::Graphic* g : faded) seq.Insert(0.5f, FadeOut(*g, 0.5f).SetDelay(0.35f));
        walkAt = 0.5f;
    }
    eng::Ref<QueenEventManager> self(this);
    // Runs later from the sequence, so it holds a reference and tests it instead of relying on
    // this. The progress bar fills alongside the flight: rank 250 ends at 250 / 500 = 0.5. On a
    // hundred the medal follows when the bar is full, entry 2 for rank 200.
    seq.InsertCallback(walkAt, [self, rank] {
        QueenEventManager* m = self.Get();
        if (!m) return;
        m->StartRoutine(LoadWayPoint(self, rank));
        if (eng::ui::Image* bar = m->fillProgress.Get()) {
            auto fill = m->world().Service<eng::Tweens>().To<float>(
                eng::Ref<eng::Object>(bar), [bar] { return bar->fillAmount; },
                [bar](float v) { bar->fillAmount = v; }, static_cast<float>(rank) / queen::kLastRank, 1.5f);
            if (IsHundred(rank))
                fill.OnComplete([self, rank] {
                    if (QueenEventManager* q = self.Get()) q->TriggerMedal(rank / queen::kRanksPerTier, 1.5f);
                });
        }
    });
}

eng::Routine QueenEventManager::LoadWayPoint(eng::Ref<QueenEventManager> self, int rank) {
    co_await eng::NextFrame();
    QueenEventManager* m = self.Get();
    if (!m || !m->userData) co_return;
    m->wayPoints.clear();
    Player* player = m->characterManager ? m->characterManager->player.Get() : nullptr;
    const int target = m->userData->currentRank;
    eng::Node* arrival = nullptr;  // the last stand on the way that is built
    // The route starts with the stand she is leaving and takes in each built stand up to the new
    // rank. Ranks without a stand are left out, so she flies straight across the gap.
    for (int r = m->lastRank; r <= target; ++r)
        if (QueenEventRoad* stand = m->StandAt(r); stand && stand->playerStantPos) {
            m->wayPoints.push_back(stand->playerStantPos->position());
            arrival = stand->playerStantPos.Get();
        }
    // She keeps her world position while changing parent, so she does not jump. Turning her local
    // angles to zero then brings her to the arrival stand's facing.
    if (player && arrival) player->node().SetParent(arrival, true);
    // The fireworks of the hundreds ahead wait for her; the one she leaves stays quiet.
    for (int r = m->lastRank + 1; r <= target; ++r)
        if (QueenEventRoad* stand = m->StandAt(r))
            if (auto* show = stand->node().GetInChildren<TriggerCongratsFirework>(true))
                show->node().SetActive(true);
    SoundManager::PlayOneShot(ClipName::Queen_Start_Teleport);
    if (m->characterManager) m->characterManager->HidePlayer(m->teleportEffect.Get());
    constexpr float kDelay = 1.5f, kFlight = 3.0f;
    if (player) {
        eng::tween::LocalRotate(player->node(), {0, 0, 0}, kFlight)
            .SetDelay(kDelay)
            .SetEase(eng::Ease::Linear);
        eng::PathOptions path;
        path.type = eng::PathType::Linear;
        path.resolution = 10;
        eng::tween::Path(player->node(), m->wayPoints, kFlight, path)
            .SetDelay(kDelay)
            .SetEase(eng::Ease::Linear);
    }
    if (eng::Node* cam = m->mainCamera.Get())
        eng::tween::LocalRotate(*cam, IsHundred(rank) ? kCameraTurnAtHundred : kCameraTurn, kFlight)
            .SetDelay(kDelay)
            .SetEase(eng::Ease::Linear);
    // Moved on only after the route and the fireworks have used the old value. A second advance
    // after the ad then starts here instead of flying the whole way again.
    m->lastRank = target;
    // Waits for the 1.5 s delay plus the 3 s flight, so arrival comes 4.5 s after the teleport
    // sound. These times must stay in step with the tweens above.
    co_await eng::Seconds(kDelay + kFlight);
    if (QueenEventManager* q = self.Get()) q->ArriveAt(rank);
}

void QueenEventManager::ArriveAt(int rank) {
    SoundManager::PlayOneShot(ClipName::Queen_Finish_Teleport);
    if (characterManager) {
        characterManager->ShowPlayer(teleportEffect.Get());
        if (Player* player = characterManager->player.Get()) player->AnimDance();
    }
    QueenEventUIManager* ui = uiManager.Get();
    if (!ui) return;
    // An ordinary rank brings a line and the progress panel; a hundred brings the congratulations
    // instead, which hide the panel and its buttons.
    if (!IsHundred(rank)) {
        ui->RenderTextBox();
        ui->ShowQueenProgress(0.5f);
        return;
    }
    // The tag itself was granted with the rank.
    ui->ShowUiCongrats(userData ? userData->nameTagPath : std::string());
    if (rank == queen::kLastRank) ui->RenderCongratTextBox();
}

// ---- Small operations

void QueenEventManager::BackToHomeScene() {
    if (gameManager) gameManager->CallLoadScene(GameManager::kHomeScene);
}

void QueenEventManager::PlaySFXQueenTextBox(int soundIndex) {
    if (soundIndex < 0 || static_cast<std::size_t>(soundIndex) >= queenTextBoxName.size()) return;
    SoundManager::PlayOneShot(queenTextBoxName[static_cast<std::size_t>(soundIndex)]);
}

// Fills from the medal's present amount up to full, so one that is already full shows no change.
// An index without a medal is ignored.
void QueenEventManager::TriggerMedal(int index, float time) {
    if (index < 0 || static_cast<std::size_t>(index) >= triggerMedals.size()) return;
    eng::ui::Image* medal = triggerMedals[static_cast<std::size_t>(index)].Get();
    if (!medal) return;
    world().Service<eng::Tweens>().To<float>(
        eng::Ref<eng::Object>(medal), [medal] { return medal->fillAmount; },
        [medal](float v) { medal->fillAmount = v; }, 1.0f, time);
}
