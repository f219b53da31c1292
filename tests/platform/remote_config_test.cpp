// The local remote configuration: sources of values, the platform's readers, fetches that fail while
// offline, and real-time updates pushed when services.json changes.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/core/World.h"
#include "platform/RemoteConfig.h"
#include "platform/local/ServicesFile.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::ConfigValue;
using platform::TaskStatus;
using platform::ValueSource;

// Turns a call that reports through a callback into one that blocks for its result. The promise is
// shared because std::function needs a callable that can be copied, and a promise cannot be. No
// frame runs during the wait, so a call that needs the world to step would hang here, and a
// callback run twice would throw on the second set_value.
TaskStatus Wait(const std::function<void(platform::RemoteConfig::Done)>& call) {
    auto done = std::make_shared<std::promise<TaskStatus>>();
    auto result = done->get_future();
    call([done](TaskStatus s) { done->set_value(s); });
    return result.get();
}

// Each text is read three ways, and no value means that the reader refuses it. Spaces around a
// number are allowed but trailing letters are not, and empty text is false yet no number. Twenty
// nines exceed the 64-bit range, so the whole-number reader refuses them instead of clamping,
// while as a double they round to 1e20. "nan" is refused even as a double.
TEST(RemoteConfigValue, ReadersFollowThePlatformsRules) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> asLong;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    } cases[] = {
        {"45", 45, 45.0, std::nullopt},
        {" -7 ", -7, -7.0, std::nullopt},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"2.5", std::nullopt, 2.5, std::nullopt},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"", std::nullopt, std::nullopt, false},
        {"99999999999999999999", std::nullopt, 1e20, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"4x", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ConfigValue v{ValueSource::RemoteValue, c.text};
        EXPECT_EQ(v.LongValue(), c.asLong) << c.text;
        EXPECT_EQ(v.DoubleValue(), c.asDouble) << c.text;
        EXPECT_EQ(v.BooleanValue(), c.asBool) << c.text;
    }
}

TEST(LocalRemoteConfig, FetchedValuesCountOnlyOnceActivatedAndEachKeyKnowsItsSource) {
    TempFolder folder;
    folder.Write("services.json", R"({"remoteConfig": {"a": "1", "b": "two"}})");
    eng::World world(eng::World::Options{.dataDir = folder.path()});
    auto& rc = platform::Get<platform::RemoteConfig>(world);
    EXPECT_EQ(Wait([&](auto d) {
                  // Defaults of other kinds are kept as text: 0 reads back as "0" and true as
                  // "true".
                  rc.SetDefaultsAsync({{"a", 0}, {"c", true}, {"d", "x"}}, d);
              }),
              TaskStatus::Completed);
    EXPECT_EQ(Wait([&](auto d) { rc.FetchAsync(0s, d); }), TaskStatus::Completed);
    EXPECT_EQ(rc.Info().lastFetchStatus, platform::LastFetchStatus::Success);
    // The fetched "1" is waiting by now, but until activation the default still answers.
    EXPECT_EQ(rc.GetValue("a").source, ValueSource::DefaultValue);
    EXPECT_EQ(rc.GetValue("a").text, "0");
    EXPECT_EQ(Wait([&](auto d) { rc.ActivateAsync(d); }), TaskStatus::Completed);
    EXPECT_EQ(rc.GetValue("a").source, ValueSource::RemoteValue);
    EXPECT_EQ(rc.GetValue("a").text, "1");
    // Activation replaces only what the fetch brought: "c" is not in the file and keeps its
    // default, while "zz" is in neither place and falls to the static source.
    EXPECT_EQ(rc.GetValue("c").source, ValueSource::DefaultValue);
    EXPECT_EQ(rc.GetValue("c").text, "true");
    EXPECT_EQ(rc.GetValue("d").text, "x");
    EXPECT_EQ(rc.GetValue("zz").source, ValueSource::StaticValue);
}

TEST(LocalRemoteConfig, AFetchFailsWhileOffline) {
    TempFolder folder;
    folder.Write("services.json", R"({"network": false, "remoteConfig": {"a": "1"}})");
    eng::World world(eng::World::Options{.dataDir = folder.path()});
    auto& rc = platform::Get<platform::RemoteConfig>(world);
    // The file does hold a value, but "network": false makes the fetch fail. The callback still
    // comes, with a faulted status, so the wait ends.
    EXPECT_EQ(Wait([&](auto d) { rc.FetchAsync(0s, d); }), TaskStatus::Faulted);
    EXPECT_EQ(rc.Info().lastFetchStatus, platform::LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, platform::FetchFailureReason::Error);
}

TEST(LocalRemoteConfig, AChangeOfTheServicesFilePushesTheChangedKeysOnAWorkerThread) {
    TempFolder folder;
    folder.Write("services.json", R"({"remoteConfig": {"a": "1", "b": "2", "gone": "x"}})");
    eng::World world(eng::World::Options{.dataDir = folder.path()});
    auto& rc = platform::Get<platform::RemoteConfig>(world);
    // Gives the listener something to compare with: the next change is measured against these
    // fetched values, which are not activated.
    Wait([&](auto d) { rc.FetchAsync(0s, d); });
    std::vector<std::vector<std::string>> pushes;
    std::thread::id listenerThread;
    auto id = rc.AddConfigUpdateListener([&](const platform::ConfigUpdate& u) {
        listenerThread = std::this_thread::get_id();
        pushes.push_back(u.updatedKeys);
    });
    folder.Write("services.json", R"({"remoteConfig": {"a": "1", "b": "3", "new": "y"}})");
    // Ninety frames are a second and a half, so a check of the file falls within them.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);  // the file is watched once a second
    ASSERT_EQ(pushes.size(), 1u);
    // "a" is unchanged and left out. The changed and the added key come first, then the one no
    // longer in the file.
    EXPECT_EQ(pushes[0], (std::vector<std::string>{"b", "new", "gone"}));
    EXPECT_NE(listenerThread, std::this_thread::get_id());
    EXPECT_EQ(rc.GetValue("b").source, ValueSource::StaticValue) << "not before activation";
    // No fetch is made in between: the push has already brought the new values, and activating is
    // enough to make "b" read "3".
    Wait([&](auto d) { rc.ActivateAsync(d); });
    EXPECT_EQ(rc.GetValue("b").text, "3");

    rc.RemoveConfigUpdateListener(id);
    folder.Write("services.json", R"({"remoteConfig": {"a": "5"}})");
    // The file changes again and is given the same time to be noticed, so the count staying at one
    // is down to the removed listener.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(pushes.size(), 1u);
}

}  // namespace
