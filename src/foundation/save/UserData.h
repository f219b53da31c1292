#pragma once
// The player's whole persistent state, saved whole after every change.

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/storage/DateText.h"
#include "engine/storage/SavePackage.h"
#include "foundation/save/PostInfo.h"
#include "foundation/util/JsonFields.h"
#include "foundation/util/NewDictionary.h"

struct GameDefinitions;

/// Fields keep their stored names. Owned-things arrays are indexed by id and never change size:
/// ids must stay below their sizes (maps 20, models 1000, effects 20, animations 50, topics 500,
/// calendar days 20). −1 in a selection means none.
class UserData {
  public:
    static constexpr size_t kMaps = 20;
    static constexpr size_t kModels = 1000;
    static constexpr size_t kEffects = 20;
    static constexpr size_t kAnims = 50;
    static constexpr size_t kTopics = 500;
    static constexpr size_t kDays = 20;

    /// A first-launch record, created now by the system clock.
    UserData();
    /// A first-launch record created at `createdAt` (the first launch's moment).
    explicit UserData(eng::DateTime createdAt);

    std::string userName = "You";
    int playTime = 1;
    int playWinTime = 0;
    int currentBasicTopic = 0;
    bool openSessionPlay = false;
    bool showSuggestCustom = false;
    bool showAttackTut = true;
    bool playAllBasicTopic = false;
    int logStartGameCheckPoint = 0;
    bool useCustomClothing = false;
    std::vector<std::string> customClothing;
    std::vector<std::string> customClothingName;
    bool updateTopicData = false;
    std::vector<int> topicUnlockList;
    std::vector<int> topicPlayedList;
    std::vector<int> topicPlayList;
    int topicUnlockIndex = 0;
    int openTopicProgress = 0;
    bool youJustUnlockTopic = false;
    bool youJustPlaySpecialTopic = false;
    int replayTopic = 0;
    bool replay = false;
    bool sound = true;
    bool music = true;
    float currentRuby = 0.0f;
    int bonusRubyCost = 1;
    int requiredUnlockNewMap = 0;
    int sessionLike = 0;
    int maxLike = 0;
    int bonusLikeCost = 1;
    int currentMap = 1;
    int currentTopicInMap = 0;
    std::array<int, kMaps> activeMap{};
    std::array<int, kModels> activeModel{};
    int currentModel = 0;
    int randomBuyCount = 1;
    int lastSuggestModel = -1;
    int suggestModelCount = 0;
    std::array<int, kEffects> activeEffectBody{};
    int currentEffectBody = -1;
    std::array<int, kEffects> activeEffectBlink{};
    int currentEffectBlink = -1;
    std::array<int, kEffects> activeEffectFoot{};
    int currentEffectFoot = -1;
    int suggestCustomizeTime = 0;
    int whatIsBonus = 0;
    bool getFirstNameTag = false;
    int queenProgress = 0;
    int currentRank = 0;
    int currentStar = 0;
    int newStar = 0;
    int nameTagIndex = -1;
    std::string nameTagPath;
    bool youAreQueen = false;
    bool triggerQueenEvent = false;
    std::array<int, kAnims> winAnimState{};
    std::array<int, kAnims> danceAnimState{};
    std::array<int, kAnims> walkAnimState{};
    int currentWinAnim = 0;
    int currentWalkAnim = 0;
    int currentDanceAnim = 0;
    std::array<int, kAnims> attackAnimState{};
    int currentAttackAnim = 0;
    bool activeDailyNoti = false;
    std::vector<int> listRemindNoti;
    std::vector<std::string> inventoryNameList;
    std::vector<std::string> freeInventoryNameList;
    eng::DateTime loginFirstTimeDate;
    int dailyRewardIndex = 0;
    std::array<int, kDays> dailyRewardClaimState{};
    int dailyLoginDay = 0;
    int onlineRewardSessionIndex = 0;
    bool onlineCountdownDone = false;
    bool claimAllReward = false;
    std::array<int, kTopics> achievementPlayTimeStates{};
    std::array<int, kTopics> achievementItemColectStates{};
    bool isRated = false;
    int ignoreLevel = 0;
    bool checkInternet = true;
    bool triggerCreateActiveTime = false;
    bool activeInterAds = false;
    std::vector<int> petList;
    int currentPet = -1;
    int showRewardCount = 0;
    std::vector<PostInfo> PostInfos;
    NewDictionary<std::string, int> ShowMapBannerPopup;
    NewDictionary<std::string, int> BannerMapOnclickGetNow;
    NewDictionary<std::string, int> CustomizeWatchAdsClaimMap;
    NewDictionary<std::string, int> UnlockMapSuccessfullyByWatchAds;

    /// How many entries each definition table holds. Left at their defaults, only the array sizes
    /// bound the ids.
    struct Limits {
        int models = static_cast<int>(kModels);
        int maps = static_cast<int>(kMaps);  // map ids are 1-based and below this
        int bodyEffects = static_cast<int>(kEffects);
        int blinkEffects = static_cast<int>(kEffects);
        int footEffects = static_cast<int>(kEffects);
        int walks = static_cast<int>(kAnims);
        int dances = static_cast<int>(kAnims);
        int winAnims = static_cast<int>(kAnims);
        int attackAnims = static_cast<int>(kAnims);
        int topics = static_cast<int>(kTopics);
        int pets = INT_MAX;
        int nameTags = INT_MAX;
    };
    /// The tables of the game's definitions: models, maps, effects of each slot, walks, win dances,
    /// finishers ("Win {id}"), topics, pets and queen-road name tags. Ids with gaps count up to the
    /// highest one.
    static Limits LimitsOf(const GameDefinitions& defs);

    /// Puts every id that points outside its table back to its default (a list drops such ids), and
    /// a ruby balance that is not a finite number back to 0. Each repair is logged. Returns how many
    /// fields changed.
    int Repair(const Limits& limits);

    bool operator==(const UserData&) const = default;
};

JSON_FIELDS(UserData, userName, playTime, playWinTime, currentBasicTopic, openSessionPlay, showSuggestCustom,
            showAttackTut, playAllBasicTopic, logStartGameCheckPoint, useCustomClothing, customClothing,
            customClothingName, updateTopicData, topicUnlockList, topicPlayedList, topicPlayList,
            topicUnlockIndex, openTopicProgress, youJustUnlockTopic, youJustPlaySpecialTopic, replayTopic,
            replay, sound, music, currentRuby, bonusRubyCost, requiredUnlockNewMap, sessionLike, maxLike,
            bonusLikeCost, currentMap, currentTopicInMap, activeMap, activeModel, currentModel,
            randomBuyCount, lastSuggestModel, suggestModelCount, activeEffectBody, currentEffectBody,
            activeEffectBlink, currentEffectBlink, activeEffectFoot, currentEffectFoot, suggestCustomizeTime,
            whatIsBonus, getFirstNameTag, queenProgress, currentRank, currentStar, newStar, nameTagIndex,
            nameTagPath, youAreQueen, triggerQueenEvent, winAnimState, danceAnimState, walkAnimState,
            currentWinAnim, currentWalkAnim, currentDanceAnim, attackAnimState, currentAttackAnim,
            activeDailyNoti, listRemindNoti, inventoryNameList, freeInventoryNameList, loginFirstTimeDate,
            dailyRewardIndex, dailyRewardClaimState, dailyLoginDay, onlineRewardSessionIndex,
            onlineCountdownDone, claimAllReward, achievementPlayTimeStates, achievementItemColectStates,
            isRated, ignoreLevel, checkInternet, triggerCreateActiveTime, activeInterAds, petList, currentPet,
            showRewardCount, PostInfos, ShowMapBannerPopup, BannerMapOnclickGetNow, CustomizeWatchAdsClaimMap,
            UnlockMapSuccessfullyByWatchAds)

inline constexpr const char* kUserDataFile = "userData.json";
inline constexpr const char* kUserDataKey = "userData";

/// The stored record, or a first-launch record created at `now` when there is none. A file whose
/// record is not an object is unreadable: it is set aside and the backup is read. Members that
/// cannot be used (wrong type, not finite) keep their defaults, arrays keep their sizes, and ids
/// are repaired against `limits`; each problem is logged and the other members are kept.
UserData LoadUserData(eng::SavePackage& package, eng::DateTime now, const UserData::Limits& limits = {});

/// Hands the whole record to the writer thread; the ticket tells whether the write failed (logged; the
/// old file is kept).
eng::AtomicFile::Ticket SaveUserData(eng::SavePackage& package, const UserData& data);
