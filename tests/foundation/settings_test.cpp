/*
 * Checks how settings are built up in layers: defaults in code, then the JSON asset in the
 * definition folder, then a file saved in the world's data folder. The fixture points the
 * process-wide definition folder at a temporary one and puts it back afterwards, so that tests do
 * not affect each other. Most cases compare whole settings as JSON, which also shows the values
 * that should not have moved. The rest cover the environment label, the replacement of nested JSON
 * values, and asset references, from their stored text to a load shared by copies.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/EnvironmentDebug.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/util/AssetLinkUtils.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using Tovan::BuildSettings;
using Tovan::GameSettings;
using Tovan::RuntimeEnvironment;
using Json = JsonFields::Json;

namespace {

/// A world whose data folder and data assets are folders of their own.
class Settings : public ::testing::Test {
  protected:
    TempFolder data;
    TempFolder assets;
    // Initialised before SetUp runs, so it holds the folder that was in force before the redirect.
    std::filesystem::path previousAssets = DefinitionFile::Folder();
    std::unique_ptr<eng::World> world;
    LogCapture log;

    // The redirect must come before the first Instance() call, since that is when the asset is
    // read.
    void SetUp() override {
        DefinitionFile::Folder() = assets.path();
        assets.Write("GameSettings.json", R"({"native_ad": false, "inter_ad_countdown": 45})");
        world = std::make_unique<eng::World>(eng::World::Options{.dataDir = data.path()});
    }
    // The world goes while both temporary folders still exist, as members are destroyed after
    // TearDown. Without the restore, later tests in the process would look for assets in a deleted
    // folder.
    void TearDown() override {
        world.reset();
        DefinitionFile::Folder() = previousAssets;
    }
    // Gives a snapshot in which two states can be compared with a single ==, whichever field
    // differs.
    static Json Values(const GameSettings& s) { return JsonFields::Write(s); }
};

}  // namespace

TEST_F(Settings, TheAssetLayersItsValuesOverTheCodeDefaults) {
    GameSettings* settings = GameSettings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(GameSettings::Instance(), settings);
    EXPECT_FALSE(settings->native_ad);
    EXPECT_EQ(settings->inter_ad_countdown, 45);
    // The asset names two keys, so this value and those below it are the defaults from code.
    EXPECT_EQ(settings->appopen_ad_countdown, 20);
    EXPECT_EQ(settings->play_count_show_banner_map, 3);
    EXPECT_EQ(settings->gameName, "Lumevia");
    EXPECT_EQ(settings->gameVersion, Tovan::ProductVersion());
    EXPECT_TRUE(log.Has("SingletonAsset: GameSettings loaded"));
}

TEST_F(Settings, AFileWithOneKeyChangesThatKeyAlone) {
    GameSettings& settings = *GameSettings::Instance();
    Json before = Values(settings);
    EXPECT_FALSE(settings.LoadFromPersistentData());
    EXPECT_TRUE(log.Has("LoadFromPersistentData: File not found"));
    EXPECT_EQ(Values(settings), before);

    data.Write("GameSettings.json", R"({"inter_ad_countdown": 60})");
    EXPECT_TRUE(settings.LoadFromPersistentData());
    // The expected state is the old snapshot with one key changed, so a load that reset other keys
    // to their defaults or dropped them would fail the comparison.
    before["inter_ad_countdown"] = 60;
    EXPECT_EQ(Values(settings), before);
    EXPECT_TRUE(log.Has("LoadFromPersistentData: File content: {\"inter_ad_countdown\": 60}"));
}

TEST_F(Settings, SavingAndLoadingGivesEveryKeyBack) {
    GameSettings& settings = *GameSettings::Instance();
    int n = 0;
    // Moves values away from what the asset gives: each bool is flipped and the ints become 101,
    // 102 and so on, so two swapped ints would show. Strings stay as they are; a changed
    // gameVersion would not come back, because loading keeps the running version.
    VisitFields(settings, [&](const char*, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, bool>) field = !field;
        if constexpr (std::is_same_v<T, int>) field = 100 + ++n;
    });
    const Json saved = Values(settings);
    // The save completes separately from the call, so the file is read after Wait has reported
    // success.
    ASSERT_TRUE(settings.SaveToPersistentData().Wait());
    const std::string text = data.Read("GameSettings.json");
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one compact line";
    EXPECT_EQ(Json::parse(text), saved);

    // The replacement world is built first, then the assignment destroys the old one. From here on
    // the test works with the instance that the new world gives.
    world = std::make_unique<eng::World>(eng::World::Options{.dataDir = data.path()});
    GameSettings& fresh = *GameSettings::Instance();
    EXPECT_NE(Values(fresh), saved) << "a new world loads the asset afresh";
    fresh.LoadFromPersistentData();
    EXPECT_EQ(Values(fresh), saved);
}

TEST_F(Settings, ADamagedFileLeavesTheValuesAndAWrongTypeKeepsOneValue) {
    GameSettings& settings = *GameSettings::Instance();
    const Json before = Values(settings);
    // The text breaks off after the comma. Although 60 could be read from it, nothing is applied
    // and the countdown stays at 45; the file's content is kept under a name with a damaged
    // suffix.
    data.Write("GameSettings.json", R"({"inter_ad_countdown": 60,)");
    EXPECT_FALSE(settings.LoadFromPersistentData());
    EXPECT_EQ(Values(settings), before);
    EXPECT_TRUE(log.Has("is not valid JSON"));
    EXPECT_EQ(data.Files("GameSettings.json.damaged-").size(), 1u);

    // Four cases in one file: a wrong type keeps the old 45 and is logged, a good value is
    // applied, a stored version is ignored, and an unknown key does not make the load fail.
    data.Write("GameSettings.json",
               R"({"inter_ad_countdown": "sixty", "native_ad": true, "gameVersion": "0.0.1", "unknown": 1})");
    EXPECT_TRUE(settings.LoadFromPersistentData());
    EXPECT_EQ(settings.inter_ad_countdown, 45);
    EXPECT_TRUE(settings.native_ad);
    EXPECT_EQ(settings.gameVersion, Tovan::ProductVersion()) << "the running version, not the stored one";
    EXPECT_TRUE(log.Has("GameSettings.json: inter_ad_countdown: expected a whole number"));
}

TEST_F(Settings, BuildSettingsAndAssetsThatAreMissingOrBroken) {
    // Neither a missing nor a broken asset is remembered as the answer: the next call reads the
    // folder again, so null, then an exception, then a valid object follow from the same function.
    EXPECT_EQ(BuildSettings::Instance(), nullptr) << "no asset file";
    assets.Write("BuildSettings.json", R"({"runtimeEnvironment": 2})");
    EXPECT_THROW(BuildSettings::Instance(), DefinitionError);
    assets.Write("BuildSettings.json", R"({"runtimeEnvironment": 0})");
    BuildSettings* build = BuildSettings::Instance();
    ASSERT_TRUE(build);
    EXPECT_EQ(build->runtimeEnvironment, RuntimeEnvironment::Development);
    EXPECT_STREQ(Tovan::RemoteKeyPrefix(build->runtimeEnvironment), "dev_");
    EXPECT_THROW(build->SaveToPersistentData(), std::logic_error) << "it names no file";
    EXPECT_TRUE(data.Files().empty());
}

namespace {
// The defaults 1 and 2 differ from the 7 and 8 set in the test, which tells a fresh record from a
// merged one.
struct Frame {
    int width = 1;
    int height = 2;
};
JSON_FIELDS(Frame, width, height)
struct Panel {
    int shown = 0;
    Frame frame;
    std::vector<int> ids;
};
JSON_FIELDS(Panel, shown, frame, ids)
}  // namespace

TEST(JsonUtils, ANestedRecordOrListInTheFileReplacesTheOldOne) {
    TempFolder dir;
    dir.Write("panel.json", R"({"frame": {"height": 9}, "ids": [3]})");
    // The file gives the frame a height but no width, so width goes from 7 to the default 1 rather
    // than staying 7. The list {1, 2} becomes {3}, with nothing appended or kept.
    Panel panel{.shown = 4, .frame = {.width = 7, .height = 8}, .ids = {1, 2}};
    ASSERT_TRUE(Tovan::Utilities::JsonUtils::LoadFromFile(panel, dir / "panel.json"));
    EXPECT_EQ(panel.shown, 4) << "absent: kept";
    EXPECT_EQ(panel.frame.width, 1) << "made afresh, not merged";
    EXPECT_EQ(panel.frame.height, 9);
    EXPECT_EQ(panel.ids, std::vector<int>{3});
}

TEST_F(Settings, TheEnvironmentLabelShowsOnlyInADevelopmentBuild) {
    // Builds a new node for each call and steps one frame so that the component can act on it. A
    // label hidden by an earlier call therefore has no effect on the next result.
    auto label = [&] {
        eng::Node& n = world->CreateNode("environmentText");
        auto& text = n.Add<eng::ui::Text>();
        n.Add<Tovan::EnvironmentDebug>().text = &text;
        world->Step(1.0f / 60);
        return std::pair{n.activeSelf(), text.text};
    };
    EXPECT_FALSE(label().first) << "no build settings: not a development build";
    assets.Write("BuildSettings.json", R"({"runtimeEnvironment": 1})");
    EXPECT_FALSE(label().first);
    // Changes the loaded instance in memory; once an asset has loaded, later Instance() calls
    // return that same object.
    BuildSettings::Instance()->runtimeEnvironment = RuntimeEnvironment::Development;
    const auto [shown, text] = label();
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, std::string(Tovan::PlatformName()) + "_" + Tovan::ProductVersion() + "_Development");
}

// Uses no fixture, so the definition folder is the normal one and the game's real asset files are
// read.
TEST(SettingsAssets, TheGamesOwnAssetsLoad) {
    eng::World world;
    ASSERT_TRUE(GameSettings::Instance());
    ASSERT_TRUE(BuildSettings::Instance());
    EXPECT_EQ(BuildSettings::Instance()->runtimeEnvironment, RuntimeEnvironment::Production);
}

namespace {
struct Sprite {
    int id = 0;
};
struct Card {
    Tovan::Utilities::AssetReference icon;
    std::vector<Tovan::Utilities::AssetReference> extras;
};
JSON_FIELDS(Card, icon, extras)
}  // namespace

TEST(AssetLink, StoredAsItsKeyWithAnyPartAndReadBack) {
    const Json stored = Json::parse(R"({"icon": "Atlas/icons[star]]", "extras": ["Fx/glow", "A[b][c]"]})");
    Card card;
    // The callback fails the test if the reader ever calls it, so these strings must be accepted
    // as they stand, the doubled bracket included.
    JsonFields::Read(JsonFields::Reader{[](auto&, auto&) { FAIL(); }}, stored, card);
    EXPECT_EQ(card.icon.RuntimeKey(), "Atlas/icons");
    EXPECT_EQ(card.icon.SubObjectName(), "star");
    EXPECT_EQ(card.extras[0].SubObjectName(), "");
    EXPECT_EQ(card.extras[1].RuntimeKey(), "A");
    EXPECT_EQ(card.extras[1].SubObjectName(), "b") << "the piece between the first two '['";
    // Writing rebuilds the text from the two parts that were kept, so the round trip is not exact:
    // "]]" becomes "]", and "A[b][c]" loses its "[c]".
    EXPECT_EQ(JsonFields::Write(card),
              Json::parse(R"({"icon": "Atlas/icons[star]", "extras": ["Fx/glow", "A[b]"]})"));
}

TEST(AssetLink, LoadsThroughTheStoreOnceForEveryCopy) {
    using namespace Tovan::Utilities;
    eng::World world;
    auto& store = world.Service<eng::AssetStore>();
    int made = 0;
    // The factory counts its runs. One run must serve both early requests and the later lookups,
    // through the original reference and its copy alike.
    store.Provide<Sprite>("Icon/star", [&] {
        ++made;
        return std::make_shared<Sprite>(Sprite{7});
    });
    AssetReference ref("Icon/star");
    AssetReference copy = ref;
    std::vector<int> answers;
    auto owner = eng::Ref<eng::Object>(world.CreateNode("tile"));
    // Both requests are made before the first has finished, so the second has to join the pending
    // load. An answer of -1 would mean that the callback received null.
    AssetLinkUtils::GetAssetAsync<Sprite>(store, ref, owner,
                                          [&](auto s) { answers.push_back(s ? s->id : -1); });
    auto load = AssetLinkUtils::GetAssetAsync<Sprite>(store, copy, owner,
                                                      [&](auto s) { answers.push_back(s ? s->id : -1); });
    EXPECT_TRUE(answers.empty()) << "a load completes on a later frame";
    EXPECT_FALSE(load->IsDone());
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(answers, (std::vector<int>{7, 7}));
    EXPECT_TRUE(load->IsDone());
    AssetLinkUtils::GetAssetAsync<Sprite>(store, copy, owner, [&](auto s) { answers.push_back(s->id * 10); });
    EXPECT_EQ(answers.back(), 70) << "held already: answered at once";
    EXPECT_EQ(AssetLinkUtils::GetAsset<Sprite>(store, ref)->id, 7);
    // Asking for a held asset as another type gives null instead of a wrongly typed pointer, and
    // so does a key that nobody provided.
    EXPECT_EQ(AssetLinkUtils::GetAsset<int>(store, ref), nullptr) << "not an int";
    EXPECT_EQ(AssetLinkUtils::GetAsset<Sprite>(store, AssetReference("Icon/none")), nullptr);
    EXPECT_EQ(made, 1);
}
