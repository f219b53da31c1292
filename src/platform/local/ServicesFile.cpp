/*
 * Parses the services config and publishes it as a shared snapshot. The input hook calls Poll,
 * which calls Reload at most once a second; Reload compares the file's existence, time and size
 * with the last ones seen, builds a fresh config if they differ and swaps the pointer under the
 * lock. Poll then raises the event. A published config is not written to again, so readers need
 * the lock only to copy the pointer.
 */
#include "platform/local/ServicesFile.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>

#include "engine/core/World.h"

namespace platform::local {

namespace {

using nlohmann::json;

// An absent or mistyped member leaves `out` untouched, so the default already in it holds. The
// else branch reads a text, so a T other than bool or string needs a branch of its own.
template <class T>
void Take(const json& j, const char* name, T& out, std::string& problems) {
    auto found = j.find(name);
    if (found == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) return void(out = found->get<bool>());
        problems += fmt::format("{}: expected true or false; ", name);
    } else {
        if (found->is_string()) return void(out = found->get<std::string>());
        problems += fmt::format("{}: expected a text; ", name);
    }
}

// The match is exact: "Required" is reported and replaced by the fallback, while "required"
// passes.
void OneOf(std::string& value, std::initializer_list<const char*> allowed, const char* fallback,
           const char* name, std::string& problems) {
    for (const char* a : allowed)
        if (value == a) return;
    problems += fmt::format("{}: \"{}\" is not a known value; ", name, value);
    value = fallback;
}

}  // namespace

ServicesConfig ParseServicesConfig(const std::string& text, std::string* problemsOut) {
    ServicesConfig c;
    std::string problems;
    // The false turns exceptions off; broken text comes back as a discarded value, tested next.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (problemsOut) *problemsOut = "the file is not a JSON object; the defaults hold";
        return c;
    }
    Take(j, "network", c.network, problems);
    Take(j, "probeUrl", c.probeUrl, problems);
    // Tells a URL set in the file from the default, even when both are the same text. A probeUrl
    // of the wrong type does not count as given.
    c.probeUrlGiven = j.contains("probeUrl") && j["probeUrl"].is_string();
    Take(j, "analytics", c.analytics, problems);
    Take(j, "consent", c.consent, problems);
    OneOf(c.consent, {"notRequired", "required", "error"}, "notRequired", "consent", problems);
    if (auto ads = j.find("ads"); ads != j.end()) {
        if (ads->is_object()) {
            Take(*ads, "fill", c.adsFill, problems);
            Take(*ads, "show", c.adsShow, problems);
            OneOf(c.adsShow, {"complete", "skip", "fail"}, "complete", "ads.show", problems);
        } else {
            problems += "ads: expected an object; ";
        }
    }
    if (auto remote = j.find("remoteConfig"); remote != j.end()) {
        if (remote->is_object()) {
            // The server holds texts; a number or a truth value stands for its own text.
            for (const auto& [key, value] : remote->items())
                c.remoteConfig[key] = value.is_string() ? value.get<std::string>() : value.dump();
        } else {
            problems += "remoteConfig: expected an object; ";
        }
    }
    // Assigned even when empty, so a caller's old text does not pass for a new problem.
    if (problemsOut) *problemsOut = problems;
    return c;
}

ServicesFile::ServicesFile(eng::World& world)
    : world_(world), path_(world.dataDir() / kFileName), config_(std::make_shared<ServicesConfig>()) {
    // This first read raises no event, as only Poll does that.
    Reload();
    world.AddHook(eng::Phase::Input, [this] { Poll(); });
}

std::shared_ptr<const ServicesConfig> ServicesFile::config() const {
    std::lock_guard guard(lock_);
    return config_;
}

void ServicesFile::Poll() {
    const double now = world_.clock().unscaledTime();
    if (now < nextCheck_) return;
    nextCheck_ = now + 1.0;
    if (Reload()) changed.Invoke();
}

bool ServicesFile::Reload() {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path_, ec);
    std::filesystem::file_time_type stamp{};
    std::uintmax_t size = 0;
    if (exists) {
        stamp = std::filesystem::last_write_time(path_, ec);
        size = std::filesystem::file_size(path_, ec);
    }
    if (exists == exists_ && (!exists || (stamp == stamp_ && size == size_))) return false;
    // Remembered before parsing, so a damaged file is reported once and not at every check.
    exists_ = exists;
    stamp_ = stamp;
    size_ = size;
    // A file that has gone leaves this at the defaults, which counts as a change as well.
    auto next = std::make_shared<ServicesConfig>();
    if (exists) {
        std::ifstream in(path_, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string problems;
        *next = ParseServicesConfig(text, &problems);
        if (!problems.empty()) spdlog::warn("ServicesFile: {}: {}", path_.filename().string(), problems);
        spdlog::info("ServicesFile: read {}", path_.filename().string());
    }
    std::lock_guard guard(lock_);
    config_ = std::move(next);
    return true;
}

}  // namespace platform::local
