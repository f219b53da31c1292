// A walk over everything the shipped definitions hold: every key a definition or one of the game's key
// formats names is served by the providers the scenes register, ids equal positions, every animator
// state the code can ask for exists, and the list sizes the battle, the dress room and the
// achievements rely on hold. It walks whatever the data holds, so new topics, models, maps, pets and
// sounds are covered as they are added.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "art/sound/SoundLibrary.h"
#include "art/wardrobe/Wardrobe.h"
#include "battle/widgets/WidgetContent.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "foundation/defs/Item.h"
#include "foundation/sound/AudioClipData.h"
#include "scenes/battle/WidgetArt.h"
#include "scenes/character/EffectAssets.h"
#include "scenes/character/ModelPortrait.h"
#include "scenes/character/PetAssets.h"
#include "scenes/customize/CustomizePictures.h"
#include "scenes/home/ReactionPictures.h"
#include "scenes/home/TopicPictures.h"
#include "scenes/maps/Maps.h"
#include "scenes/queen/QueenRoad.h"
#include "support/ModelScene.h"

namespace {

std::string NameOf(const std::string& key) {
    std::string name = key.substr(key.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

class ContentWalk : public ModelSceneTest {
  protected:
    void SetUp() override {
        ModelSceneTest::SetUp();
        eng::AssetStore& store = world->Service<eng::AssetStore>();
        scenes::ProvideMaps(store);
        scenes::ProvideRunwayLabels(store);
        scenes::ProvideQueenAssets(store);
        scenes::ProvidePets(*world, defs.petData);
        scenes::ProvideEffects(*world);
        scenes::ProvideModelAvatars(*world);
        scenes::ProvideTopicPictures(*world);
        scenes::ProvideReactionPictures(*world);
        scenes::ProvideMapPictures(*world);
        scenes::widget_art::Provide(*world, *banners);
        art::ProvideSounds(store, LUMEVIA_ASSET_DIR);
    }

    /// Loads `key` as a `T`, once however often it is named; records who named it when it fails.
    template <class T>
    void Loads(const std::string& key, const std::string& namedBy) {
        if (!tried.insert(key).second) return;
        eng::AssetStore& store = world->Service<eng::AssetStore>();
        EXPECT_TRUE(store.LoadNow<T>(key)) << key << ", named by " << namedBy;
        store.Release(key);
    }

    std::shared_ptr<const BannerPopupSO> banners = LoadBannerPopupSO();
    std::shared_ptr<const FakeCommentData> viewers = LoadFakeCommentData();
    AudioClipData sounds = LoadDefinition<AudioClipData>();
    std::set<std::string> tried;
};

TEST_F(ContentWalk, EveryKeyTheDefinitionsAndTheKeyFormatsNameLoads) {
    for (const Topic& topic : defs.topicData->topics) {
        for (const std::string* picture : {&topic.hideImage, &topic.progressImage, &topic.topicImage,
                                           &topic.topicIcon, &topic.topicAvatar})
            Loads<eng::Image>(*picture, topic.topicName);
        for (const TopicItem& step : topic.topicItem)
            for (const std::string& key : step.itemPath) Loads<eng::Template>(key, topic.topicName);
    }
    for (const ItemReactionSet& set : defs.topicData->itemReactionSets)
        for (const ReactionData& r : set.reaction)
            Loads<eng::Image>(r.reactionSprite.RuntimeKey(), "a reaction set");
    for (const auto& [category, label] : defs.topicData->lables) Loads<eng::Template>(label, "a label");

    // The model's hair and shoes are named without the template's ending.
    for (const ModelData& m : defs.allModelData->modelData) {
        for (const std::string* mat :
             {&m.skinMat, &m.skinMatNoUnterwear, &m.skinFace, &m.emotionMat, &m.emotionMatClose})
            Loads<eng::Material>(*mat, m.modelName);
        for (const std::string* item : {&m.shirtMat, &m.skirtMat}) Loads<eng::Template>(*item, m.modelName);
        for (const std::string* item : {&m.hairPath, &m.shoePath})
            Loads<eng::Template>(*item + ".prefab", m.modelName);
        Loads<eng::Image>(m.modelAvatar, m.modelName);
    }

    const CustomizeData& shop = *defs.customizeData;
    static constexpr const char* kEffectFolders[] = {"BodyEffect", "BlinkEffect", "FootEffect"};
    for (const EffectItem& e : shop.effectItems) {
        Loads<eng::Image>(e.effectImg, "an effect tile");
        Loads<eng::Template>(
            fmt::format("{}/ef_{}.prefab", kEffectFolders[static_cast<int>(e.effectType)], e.effectID),
            "an effect tile");
    }
    for (const PetItem& pet : shop.petItems) Loads<eng::Image>(pet.icon, pet.petItemName);
    for (const auto& [id, key] : defs.petData->pets) Loads<eng::Template>(key, "the pet table");
    // Map 0 only keeps ids equal to positions; the game's maps are 1 up.
    for (std::size_t id = 1; id < shop.mapItems.size(); ++id) {
        Loads<eng::Template>(fmt::format("Map/Map_{0}.prefab", id), "the map list");
        Loads<eng::Image>(scenes::MapPictureKey(static_cast<int>(id)), "the map list");
    }
    for (const MapBP& banner : banners->mapBanner) Loads<eng::Image>(banner.spr, "a map banner");
    for (const std::string& avatar : viewers->avatar) Loads<eng::Image>(avatar, "the live viewers");

    // The road's own point templates are built in code; only its name tags are loaded by key.
    for (const Rank& rank : defs.queenEventData->rank) Loads<eng::Image>(rank.nameTagPath, "the queen road");
    for (const auto& [name, anim] : defs.animUsing->anims)
        for (const std::string* effect : {&anim.usingEffect, &anim.rippleAttack})
            if (!effect->empty()) Loads<eng::Template>(*effect, name);

    for (const Achievement& a : defs.achievementData->achievements) {
        Loads<eng::Image>(a.modelImg, a.topicName);
        for (const std::string& icon : a.collectItem) Loads<eng::Image>(icon, a.topicName);
    }
    std::vector<const ItemReward*> rewards;
    for (const DayReward& day : defs.dailyRewardData->dayRewards)
        for (const ItemReward& r : day.itemRewardInDays) rewards.push_back(&r);
    for (const OnceOnlineReward& stage : defs.onlineRewardData->onceOnlineReward)
        for (const ItemReward& r : stage.itemInOnlineReward) rewards.push_back(&r);
    for (const Achievement& a : defs.achievementData->achievements)
        for (const AchievementGift* gift : {&a.giftPlayTime, &a.giftCollectItem})
            for (const ItemReward& r : gift->itemRewardInDays) rewards.push_back(&r);
    for (const ItemReward* r : rewards) {
        if (!r->items.empty()) Loads<eng::Template>(r->items, "a reward");
        if (!r->itemIcon.empty()) Loads<eng::Image>(r->itemIcon, "a reward");
    }

    for (const auto& [grid, keys] : defs.allItemSO->itemsPath.dicts)
        for (const std::string& key : keys) Loads<eng::Template>(key, "the dress room's " + grid);
    for (const AudioClipReference& clip : sounds.clipList)
        Loads<eng::AudioClip>(clip.clipReference, "a sound");
    for (const std::string& track : sounds.bgAudioClips) Loads<eng::AudioClip>(track, "the music list");
    EXPECT_GT(tried.size(), 500u);
}

TEST_F(ContentWalk, EveryItemIsTheCategoryAndTierItsStopsSayAndShowsItsIcon) {
    // A shared item sits at the same tier wherever it is offered, the tier its recipe gives it, which
    // sets the score it is worth.
    std::map<std::string, std::size_t> tierOf;
    auto& wardrobe = world->Service<art::Wardrobe>();
    for (const Topic& topic : defs.topicData->topics)
        for (const TopicItem& step : topic.topicItem)
            for (std::size_t tier = 0; tier < step.itemPath.size(); ++tier) {
                const std::string& key = step.itemPath[tier];
                auto [at, fresh] = tierOf.emplace(key, tier);
                EXPECT_EQ(at->second, tier) << key << " in " << topic.topicName;
                if (!fresh) continue;
                auto item = world->Service<eng::AssetStore>().LoadNow<eng::Template>(key);
                ASSERT_TRUE(item) << key;
                eng::Node& made = world->Instantiate(*item, stage);
                const Item* component = made.Get<Item>();
                ASSERT_TRUE(component) << key;
                EXPECT_EQ(component->_whatIsItem, step.whatIsItem) << key;
                EXPECT_EQ(component->itemName, NameOf(key));
                EXPECT_EQ(component->sessionScore, (std::array{2, 3, 4, 6})[tier]) << key;
                EXPECT_EQ(key, component->ItemAssetPath() + "/" + NameOf(key) + ".prefab");
                world->DestroyImmediate(made);
            }
    // Icons are drawn from the items; a few of every category stand for the rest.
    std::map<std::string, int> drawn;
    for (const auto& [key, tier] : tierOf) {
        if (drawn[wardrobe.Describe(key)->category]++ > 1) continue;
        auto icon = wardrobe.Icon("Icon/Clothing/" + NameOf(key) + ".png", 48);
        ASSERT_TRUE(icon) << key;
        std::size_t shown = 0;
        for (std::size_t i = 3; i < icon->pixels.size(); i += 4) shown += icon->pixels[i] > 0;
        EXPECT_GT(shown, 40u) << key << " draws an empty icon";
    }
}

TEST_F(ContentWalk, IdsArePositions) {
    for (std::size_t i = 0; i < defs.topicData->topics.size(); ++i)
        EXPECT_EQ(defs.topicData->topics[i].topicID, static_cast<int>(i))
            << defs.topicData->topics[i].topicName;
    for (std::size_t i = 0; i < defs.allModelData->modelData.size(); ++i)
        EXPECT_EQ(defs.allModelData->modelData[i].modelID, static_cast<int>(i));
    const CustomizeData& shop = *defs.customizeData;
    for (std::size_t i = 0; i < shop.mapItems.size(); ++i)
        EXPECT_EQ(shop.mapItems[i].id, static_cast<int>(i));
    for (std::size_t i = 0; i < shop.winItems.size(); ++i)
        EXPECT_EQ(shop.winItems[i].winItemID, static_cast<int>(i));
    for (std::size_t i = 0; i < shop.walkItems.size(); ++i)
        EXPECT_EQ(shop.walkItems[i].walkItemID, static_cast<int>(i));
    for (std::size_t i = 0; i < shop.petItems.size(); ++i)
        EXPECT_EQ(shop.petItems[i].petItemID, static_cast<int>(i));
    // Effects are numbered within their kind, in list order.
    std::map<EffectType, int> next;
    for (const EffectItem& e : shop.effectItems) EXPECT_EQ(e.effectID, next[e.effectType]++) << e.effectImg;
    // The achievements and the special-topic list follow the topics.
    ASSERT_EQ(defs.achievementData->achievements.size(), defs.topicData->topics.size());
    for (int id : defs.topicData->unlockTopic) {
        ASSERT_GE(id, 0);
        EXPECT_LT(id, static_cast<int>(defs.topicData->topics.size()));
    }
}

TEST_F(ContentWalk, EveryAnimatorStateTheCodeCanAskForExists) {
    Player& her = Dressed(0);
    eng::Animator* anim = her.anim.Get();
    ASSERT_TRUE(anim);
    std::set<std::string> wanted = {"Idle 0", "Idle 1", "Idle 2"};
    const CustomizeData& shop = *defs.customizeData;
    // The walk of every tile and of every topic's opponent.
    for (const WalkAnimItem& w : shop.walkItems) wanted.insert(fmt::format("CatWalk {}", w.walkItemID));
    for (const Topic& t : defs.topicData->topics)
        wanted.insert(fmt::format("CatWalk {}", t.fixedBotWalkAnim));
    // A dance tile shows its dance and, on the customize stage, the win of the same number.
    for (const WinAnimItem& d : shop.winItems) {
        wanted.insert(fmt::format("Win Dance {}", d.winItemID));
        wanted.insert(fmt::format("Win {}", d.winItemID));
    }
    // Every finisher has the winner's move and the loser's answer.
    for (const auto& [name, anim] : defs.animUsing->anims) {
        ASSERT_TRUE(name.starts_with("Win ")) << name;
        wanted.insert(name);
        wanted.insert("Lose " + name.substr(4));
    }
    for (const std::string& state : wanted) EXPECT_TRUE(anim->HasState(state)) << state;
}

TEST_F(ContentWalk, TheListSizesTheGameReliesOnHold) {
    const TopicData& data = *defs.topicData;
    const auto& reactions = data.itemReactionSets;
    ASSERT_EQ(reactions.size(), 4u);
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_GE(reactions[s].reaction.size(), s < 3 ? 4u : 3u) << "set " << s;
    for (const Topic& t : data.topics) {
        ASSERT_EQ(t.topicItem.size(), 5u) << t.topicName;
        for (const TopicItem& step : t.topicItem) EXPECT_EQ(step.itemPath.size(), 4u) << t.topicName;
    }
    // The draft lists every topic's twenty names, stop by stop.
    const auto& draft = defs.allItemSO->DraftItem1;
    ASSERT_EQ(draft.size(), data.topics.size() * 20);
    for (std::size_t t = 0; t < data.topics.size(); ++t)
        for (std::size_t s = 0; s < 5; ++s)
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_EQ(draft[t * 20 + s * 4 + k], NameOf(data.topics[t].topicItem[s].itemPath[k]));
    for (const Achievement& a : defs.achievementData->achievements) {
        EXPECT_EQ(a.collectItem.size(), 5u) << a.topicName;
        EXPECT_EQ(a.collectItemName.size(), 5u) << a.topicName;
    }
    for (const DayReward& day : defs.dailyRewardData->dayRewards) EXPECT_FALSE(day.itemRewardInDays.empty());
    for (const OnceOnlineReward& stage : defs.onlineRewardData->onceOnlineReward)
        EXPECT_FALSE(stage.itemInOnlineReward.empty());
    EXPECT_EQ(sounds.clipList.size(), static_cast<std::size_t>(EnumSize(ClipName{})));
}

}  // namespace
