// The desktop's local notifications: nothing is shown. Each booking and withdrawal is written to the
// outbox ("notifications": "schedule" with the title, text, fire time and id; "cancel" with the id), and
// the book of notifications still to come is kept in "notifications.json" in the data folder, so that
// ids stay unique and a cancel is honoured across launches, as the phone's service does. Notifications
// whose time has passed have been shown: they leave the book when it is read. The book is written at
// most once a frame, and when the world ends, by the writer thread; a write that failed (a full disk) is
// tried again a few seconds later.

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "platform/Notifications.h"
#include "platform/local/Outbox.h"

namespace platform {

namespace {

class LocalNotifications final : public Notifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr double kRetrySeconds = 5.0;

    explicit LocalNotifications(eng::World& world)
        : world_(world), outbox_(world.Service<local::Outbox>()), path_(world.dataDir() / kFileName) {
        Read();
        // The hook lives with the world; it asks after this one, which a stand-in may replace.
        world.AddHook(eng::Phase::LateUpdate, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            if (writing_ && writing_->Finished()) {
                if (!writing_->Written()) {
                    spdlog::warn("Notifications: the book was not written; trying again shortly");
                    dirty_ = true;
                    retryAt_ = world_.clock().unscaledTime() + kRetrySeconds;
                }
                writing_.reset();
            }
            if (dirty_ && world_.clock().unscaledTime() >= retryAt_) Write();
        });
    }
    ~LocalNotifications() override {
        try {
            if (dirty_) Write();
        } catch (const std::exception& e) {
            spdlog::warn("Notifications: the book was not written at the end: {}", e.what());
        }
    }

    void RegisterChannel(const NotificationChannel& channel) override {
        spdlog::info("Notifications: channel {} ({})", channel.id, channel.name);
    }

    int Send(const LocalNotification& n, const std::string& channelId) override {
        const int id = nextId_++;
        booked_.push_back({id, n.title, n.text, n.fireTime});
        dirty_ = true;
        outbox_.Post("notifications", "schedule",
                     {{"title", n.title},
                      {"text", n.text},
                      {"fireTime", eng::FormatDateTime(n.fireTime)},
                      {"id", id},
                      {"channel", channelId}});
        return id;
    }

    void Cancel(int id) override {
        const auto gone = std::erase_if(booked_, [id](const Booked& b) { return b.id == id; });
        if (gone == 0) return;
        dirty_ = true;
        outbox_.Post("notifications", "cancel", {{"id", id}});
    }

  private:
    struct Booked {
        int id;
        std::string title, text;
        eng::DateTime fireTime;
    };

    void Read() {
        const auto text = eng::AtomicFile::Read(path_);
        if (!text) return;
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object()) {
            spdlog::warn("Notifications: {} is damaged; starting a new book", path_.string());
            return;
        }
        // A field of the wrong kind reads as absent: a hand-edited book must not stop the start-up.
        auto number = [](const nlohmann::json& o, const char* key, int fallback) {
            const auto it = o.find(key);
            return it != o.end() && it->is_number_integer() && *it >= INT_MIN && *it <= INT_MAX
                       ? it->get<int>()
                       : fallback;
        };
        auto string = [](const nlohmann::json& o, const char* key) {
            const auto it = o.find(key);
            return it != o.end() && it->is_string() ? it->get<std::string>() : std::string{};
        };
        nextId_ = std::max(1, number(j, "nextId", 1));
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(world_.clock().Now());
        if (const auto it = j.find("booked"); it != j.end() && it->is_array())
            for (const auto& b : *it) {
                if (!b.is_object()) continue;
                const auto fire = eng::ParseDateTime(string(b, "fireTime"));
                if (!fire || *fire <= now) continue;  // shown meanwhile
                booked_.push_back({number(b, "id", 0), string(b, "title"), string(b, "text"), *fire});
                // Ids stay unique even when the counter was lost.
                if (booked_.back().id < INT_MAX) nextId_ = std::max(nextId_, booked_.back().id + 1);
            }
    }

    void Write() {
        dirty_ = false;
        nlohmann::ordered_json j;
        j["nextId"] = nextId_;
        j["booked"] = nlohmann::ordered_json::array();
        for (const Booked& b : booked_)
            j["booked"].push_back({{"id", b.id},
                                   {"title", b.title},
                                   {"text", b.text},
                                   {"fireTime", eng::FormatDateTime(b.fireTime)}});
        // A title that is not valid UTF-8 is written with replacement marks rather than throwing.
        writing_ = eng::AtomicFile::WriteLater(
            path_, j.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }

    eng::World& world_;
    local::Outbox& outbox_;
    std::filesystem::path path_;
    std::vector<Booked> booked_;
    int nextId_ = 1;
    bool dirty_ = false;
    double retryAt_ = 0;
    std::optional<eng::AtomicFile::Ticket> writing_;  // the last write handed, until it is over
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

template <>
std::unique_ptr<Notifications> Make<Notifications>(eng::World& world) {
    return std::make_unique<LocalNotifications>(world);
}

}  // namespace platform
