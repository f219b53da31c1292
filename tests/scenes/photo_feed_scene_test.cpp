// The photo feed as the game builds it: a tile per readable photo, the counts, pictures that come and
// go with the scroll, and the large view.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "progression/feed/InstaImage.h"
#include "progression/feed/InstaManager.h"
#include "progression/feed/InstaUI.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

namespace {

class PhotoFeed : public ::testing::Test {
  protected:
    /// Opens the feed from the home screen over a save holding `posts`.
    void Open(const nlohmann::json& posts) {
        std::string error;
        gl = eng::GlContext::CreateHeadless(32, 32, &error);  // the home screen draws its pictures
        ASSERT_TRUE(gl) << error;
        std::filesystem::create_directories(data());
        std::ofstream(data() / "userData.json")
            << nlohmann::json{{"userData", {{"PostInfos", posts}}}}.dump();
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 3, .dataDir = data()});
        world->input().SetScreenSize(540, 960);
        scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
        world->scenes().Load(scenes::kBootScene);
        for (int i = 0; i < 20 && world->scenes().active()->buildIndex() != scenes::kHomeScene; ++i)
            Frames(1);
        GameManager::Instance->CallLoadScene(GameManager::kPhotoFeedScene);
        for (int i = 0; i < 600 && world->scenes().active()->buildIndex() != scenes::kPhotoFeedScene; ++i)
            Frames(1);
        ASSERT_EQ(world->scenes().active()->buildIndex(), scenes::kPhotoFeedScene);
        Frames(3);
        feed = world->FindComponent<InstaManager>();
        ASSERT_TRUE(feed);
    }
    void TearDown() override { world.reset(); }
    std::filesystem::path data() const { return folder / "data"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    void Photo(const std::string& name, int w, int h) {
        eng::Image img = eng::Image::Blank(w, h, 0xff66ccff);
        ASSERT_TRUE(img.SavePng(data() / name));
    }
    std::string Text(eng::Ref<eng::ui::Text> t) { return t ? t->text : "?"; }
    std::size_t Empties() {
        std::size_t n = 0;
        for (const auto& child : feed->imageContent->children()) n += child->name == "emptyPost";
        return n;
    }

    TempFolder folder;
    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
    InstaManager* feed = nullptr;
};

TEST_F(PhotoFeed, ShowsEveryReadablePhotoWithItsCountsAndPicturesNearTheView) {
    nlohmann::json posts = nlohmann::json::array();
    std::filesystem::create_directories(data());
    int followers = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string name = fmt::format("screenshot_20270101_1200{:02d}.png", i);
        Photo(name, 40, 50);
        posts.push_back({{"imgName", name}, {"like", 3 + i}, {"caption", fmt::format("post {}", i)}});
        followers += (3 + i) / 5;
    }
    // Left out, like a missing file: a missing file, a name that climbs out of the folder, a file that is
    // no picture, and (once decoded) a photo cut short.
    std::ofstream(folder / "outside.png") << "x";
    std::ofstream(data() / "notes.png") << "not a picture";
    Photo("cut.png", 40, 50);
    std::filesystem::resize_file(data() / "cut.png", 60);
    for (const char* name : {"gone.png", "../outside.png", "notes.png"})
        posts.insert(posts.begin() + 1, {{"imgName", name}, {"like", 100}, {"caption", "-"}});
    posts.insert(posts.begin(), {{"imgName", "cut.png"}, {"like", 100}, {"caption", "-"}});
    Open(posts);
    feed->SettlePictures();
    Frames(2);

    ASSERT_EQ(feed->tiles().size(), 40u);
    EXPECT_EQ(Text(feed->postTxt), "40");
    EXPECT_EQ(Text(feed->followersTxt), std::to_string(followers));
    EXPECT_EQ(Empties(), 0u);
    InstaImage& first = *feed->tiles().front();
    InstaImage& last = *feed->tiles().back();
    EXPECT_EQ(first.caption, "post 0");
    EXPECT_TRUE(first.hasPicture());
    EXPECT_FALSE(last.hasPicture()) << "far below the view";
    // A small copy of the photo, not the whole of it.
    EXPECT_LE(first.img->sprite->pixels.width(), InstaManager::kThumbWidth);

    // At the bottom of the grid the last photos come and the first ones go.
    auto* scroll = feed->imageContent->parent()->Get<eng::ui::ScrollRect>();
    scroll->SetNormalizedPosition({0, 0});
    Frames(2);
    feed->SettlePictures();
    Frames(2);
    EXPECT_TRUE(last.hasPicture());
    EXPECT_FALSE(first.hasPicture());

    // A tap opens the post large, with its likes and caption and the whole photo; the backdrop closes it.
    last.OnClick();
    Frames(2);
    feed->SettlePictures();
    Frames(20);
    InstaUI& view = *feed->ui;
    EXPECT_TRUE(view.blackPanel->activeSelf());
    EXPECT_EQ(Text(view.likeTxt), "42");
    EXPECT_EQ(Text(view.captionTxt), "post 39");
    EXPECT_EQ(view.postPanel->localScale().x, 1.0f);
    ASSERT_TRUE(view.imgSelected->sprite);
    EXPECT_EQ(view.imgSelected->sprite->pixels.width(), 40.0f);
    feed->hideImagePanel->onClick.Invoke();
    Frames(20);
    EXPECT_FALSE(view.blackPanel->activeSelf());
    EXPECT_NEAR(view.postPanel->localScale().x, 0.0f, 1e-4f);
}

TEST_F(PhotoFeed, WithoutPostsTheGridWaitsWithFifteenEmptyTiles) {
    Open(nlohmann::json::array());
    EXPECT_EQ(Text(feed->postTxt), "0");
    EXPECT_EQ(Text(feed->followersTxt), "0");
    EXPECT_EQ(Empties(), 15u);
    // An empty tile opens nothing.
    feed->imageContent->child(0).Get<InstaImage>()->OnClick();
    Frames(2);
    EXPECT_FALSE(feed->ui->blackPanel->activeSelf());
    feed->exitScene->onClick.Invoke();
    for (int i = 0; i < 600 && world->scenes().active()->buildIndex() != scenes::kHomeScene; ++i) Frames(1);
    EXPECT_EQ(world->scenes().active()->buildIndex(), scenes::kHomeScene);
}

}  // namespace
