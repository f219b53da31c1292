#pragma once
// QueenEventManager: the queen road of scene 3. On each visit it builds the stretch of road ahead of the
// player, stands her on her rank, turns the stars won since the last home visit into ranks, sends her
// along the road to her new stand, and rewards every hundred with a medal and a new name tag. The screen
// around it is QueenEventUIManager; the scene's loading overlay waits for `spawnMapDone`.
//
// Stands are kept under the key 500 - rank, so the last point is 0 and the start point 500.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/ClipName.h"
#include "foundation/defs/QueenEventData.h"

namespace eng {
class ParticleSystem;
}
namespace eng::ui {
class Image;
struct Sprite;
}  // namespace eng::ui
class CharacterManager;
class GameManager;
class QueenEventRoad;
class QueenEventUIManager;
class UserData;

class QueenEventManager : public eng::Component {
  public:
    // ---- Wired by the scene builder
    eng::Ref<QueenEventUIManager> uiManager;
    eng::Ref<CharacterManager> characterManager;
    std::shared_ptr<const AllModelData> allModelData;
    std::shared_ptr<const QueenEventData> queenEventData;
    /// The rivals' pictures and names: at least 17 each.
    std::vector<std::shared_ptr<eng::ui::Sprite>> randomModelImg;
    std::vector<std::string> randomModelName;
    eng::Ref<eng::Node> cameraHolder;
    eng::Ref<eng::Node> mainCamera;
    eng::Ref<eng::ui::Image> fillProgress;
    /// A medal a hundred, 0..5.
    std::vector<eng::Ref<eng::ui::Image>> triggerMedals;
    /// A road piece a tier; entries 1..5 are used (tier = rank / 100 + 1).
    std::vector<std::shared_ptr<const eng::Template>> roadPrefab;
    std::shared_ptr<const eng::Template> startPointPrefab, middlePointPrefab, lastPointPrefab;
    eng::Ref<eng::ParticleSystem> teleportEffect;
    float rotateAngle = 0.5f;
    /// Ranks ahead of the player that are built: a best battle and its ad's repeat.
    int loadingRange = 200;

    // ---- From the hand-over
    GameManager* gameManager = nullptr;
    UserData* userData = nullptr;

    // ---- State
    /// Stands by key 500 - rank, in the order they were spawned.
    std::vector<std::pair<int, eng::Ref<QueenEventRoad>>> roadList;
    int tempStar = 0;
    bool spawnMapDone = false;
    bool fakeLoadingDone = false;
    bool readyToMove = false;
    int lastRank = 0;
    int newRank = 0;
    std::vector<glm::vec3> wayPoints;
    int tempNewStar = 0;
    eng::Ref<eng::Node> addStarEffect;
    std::vector<ClipName> queenTextBoxName;

    QueenEventManager();

    void GetData(UserData& userData, GameManager& gameManager);
    /// Dresses the player and shows the ruby counter.
    void StartShowData();
    /// Builds the road, grants the first name tag, loads the sky and starts placing and advancing.
    void StartLoadMap();
    /// Runs the advance again with the same stars (after the star ad).
    void AddMoreStar();
    void BackToHomeScene();
    void PlaySFXQueenTextBox(int soundIndex);
    void TriggerMedal(int index, float time);
    /// The rivals' star step by the player's tier: 1, 1, 1, 1..2, 1..3, 0.
    int GetRange();

    /// The stand of `rank`, or nullptr when it was not built.
    QueenEventRoad* StandAt(int rank) const;

  private:
    QueenEventRoad* SpawnRoad(int roadIndex, int turnIndex, int rank);
    QueenEventRoad* SpawnPoint(const std::shared_ptr<const eng::Template>& point, int turnIndex, int rank);
    QueenEventRoad* Spawn(const eng::Template& stand, int turnIndex, int rank);
    void LoadSky();
    void Save();
    /// Star labels on the stands of ranks rank + 1 .. rank + 5, from `stars` + 1, up to the first missing.
    void LabelStarsAhead(int rank, int stars, bool stopAtGap);
    void MovePlayer(int rank);
    void ArriveAt(int rank);
    static eng::Routine SetRoadPosition(eng::Ref<QueenEventManager> self);
    static eng::Routine LoadPlayerPos(eng::Ref<QueenEventManager> self);
    static eng::Routine LoadPlayerNewPos(eng::Ref<QueenEventManager> self);
    static eng::Routine LoadWayPoint(eng::Ref<QueenEventManager> self, int rank);
};
