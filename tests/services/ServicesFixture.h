#pragma once
// A world with a data folder of its own, an optional services.json, and helpers to run frames, hear the
// default hub and read the outbox.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/messaging/NotificationCenter.h"
#include "platform/local/Outbox.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

/// Records the names of the messages it hears, in order.
class HubEar : public eng::Component {
  public:
    std::vector<std::string> heard;
    void Listen(Tovan::Utilities::NotificationCenter& hub, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Tovan::Utilities::HandleNotification(
                *this, name, [this, name](const Tovan::Utilities::Notification&) { heard.push_back(name); });
            hub.AddObserver(*this, name);
        }
    }
    bool Heard(const std::string& name) const {
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }
};

class ServicesTest : public ::testing::Test {
  protected:
    TempFolder data;
    LogCapture log;
    std::unique_ptr<eng::World> world;

    void MakeWorld(const std::string& servicesJson = "") {
        if (!servicesJson.empty()) data.Write("services.json", servicesJson);
        world = std::make_unique<eng::World>(eng::World::Options{.dataDir = data.path()});
        LoadEmptyScene(*world);
        Frames(1);
    }
    void TearDown() override { world.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    /// Runs frames until `done` or a virtual minute has passed.
    template <class F>
    bool RunUntil(F done) {
        for (int i = 0; i < 3600; ++i) {
            if (done()) return true;
            world->Step(1.0f / 60);
        }
        return done();
    }

    HubEar& Ear(const std::vector<std::string>& names) {
        auto& ear = world->CreateNode("ear").Add<HubEar>();
        ear.Listen(Tovan::Utilities::NotificationCenter::DefaultCenter(), names);
        return ear;
    }

    /// The outbox lines of `service`, as JSON, in order.
    std::vector<nlohmann::ordered_json> Outbox(const std::string& service) {
        world->Service<platform::local::Outbox>().Flush();
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(data / "outbox.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::ordered_json::parse(line);
            if (j["service"] == service) out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> OutboxNames(const std::string& service) {
        std::vector<std::string> names;
        for (auto& j : Outbox(service)) names.push_back(j["name"].get<std::string>());
        return names;
    }
};
