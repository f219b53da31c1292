// The pictures the scene's screens are served by key: the text reactions and the topics' pictures.

#include <gtest/gtest.h>

#include <set>

#include "battle/map/CrownEvent.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "foundation/defs/TopicData.h"
#include "foundation/util/DefinitionFile.h"
#include "scenes/home/ReactionPictures.h"
#include "scenes/home/TopicPictures.h"

namespace {

// The share of pixels that are not transparent.
float Coverage(const eng::Image& img) {
    std::size_t shown = 0;
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) shown += img.pixels[i] > 0;
    return static_cast<float>(shown) / static_cast<float>(img.width * img.height);
}

TEST(ScreenPictures, EveryReactionTheTopicsNameIsServedWithItsWord) {
    eng::World world;
    scenes::ProvideReactionPictures(world);
    scenes::ProvideReactionPictures(world);  // a second scene load adds nothing
    auto& store = world.Service<eng::AssetStore>();
    for (const char* name : {"gorgeous", "amazing", "cool", "not_bad", "wow"}) {
        auto img = store.LoadNow<eng::Image>(std::string("Reaction/") + name + ".png");
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(img->width, 640);
        EXPECT_EQ(img->height, 260);
        EXPECT_GT(Coverage(*img), 0.3f) << name;
    }
    EXPECT_FALSE(store.LoadNow<eng::Image>("Reaction/gorgeous.prefab"));
    EXPECT_EQ(scenes::ReactionWord("not_bad"), "Not bad!");
    EXPECT_EQ(scenes::ReactionWord("wow"), "Wow!");
}

TEST(ScreenPictures, EachTopicHasItsFivePictures) {
    eng::World world;
    scenes::ProvideTopicPictures(world);
    auto& store = world.Service<eng::AssetStore>();
    for (const char* theme : {"candy", "royal", "beach", "rock", "fairy", "galaxy"})
        for (const char* kind : {"icon", "image", "progress", "hidden"}) {
            const std::string key = std::string("Topic/") + theme + "_" + kind + ".png";
            auto img = store.LoadNow<eng::Image>(key);
            ASSERT_TRUE(img) << key;
            EXPECT_GT(Coverage(*img), 0.5f) << key;
        }
    EXPECT_FALSE(store.LoadNow<eng::Image>("Topic/candy_poster.png")) << "an unknown kind is not served";
    // A celebrity is served by her first name alone, which the crown stop shows.
    EXPECT_FALSE(store.LoadNow<eng::Image>("Topic/fairy_avatar.png"));
    EXPECT_FALSE(store.LoadNow<eng::Image>("Topic/avatar/nobody.png"));

    // Every topic of the data has a theme of its own: an unknown word would fall back to candy's.
    std::set<std::string> cards, names;
    for (const Topic& topic : LoadDefinition<TopicData>().topics) {
        const std::string& icon = topic.topicIcon;
        ASSERT_TRUE(icon.starts_with("Topic/") && icon.ends_with("_icon.png")) << icon;
        const std::string theme = icon.substr(6, icon.size() - 6 - 9);
        EXPECT_TRUE(cards.insert(scenes::TopicPictureSvg(theme, "image", nullptr, nullptr)).second)
            << topic.topicName << " shares its card";
        // Her celebrity is her topic's, and reads as a first name of her own.
        EXPECT_EQ(topic.topicAvatar, scenes::CelebrityPictureKey(theme)) << topic.topicName;
        const std::string name = CelebrityName(topic.topicAvatar);
        EXPECT_TRUE(names.insert(name).second) << name << " is two topics' celebrity";
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        auto avatar = store.LoadNow<eng::Image>(topic.topicAvatar);
        ASSERT_TRUE(avatar) << topic.topicAvatar;
        EXPECT_GT(Coverage(*avatar), 0.5f) << topic.topicAvatar;
    }
    int w = 0, h = 0;
    EXPECT_FALSE(scenes::TopicPictureSvg("candy", "icon", &w, &h).empty());
    EXPECT_EQ(w, 200);
}

}  // namespace
