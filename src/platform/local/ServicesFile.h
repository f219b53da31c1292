#pragma once
// ServicesFile: "services.json" in the data folder, which steers how the local services behave. It is
// optional; absent members take their defaults:
//
//     {"network": true, "probeUrl": "https://example.com/", "analytics": true, "consent": "notRequired",
//      "ads": {"fill": true, "show": "complete"}, "remoteConfig": {}}
//
// The file is read when the service is made and again whenever it changes (checked once a second of
// real time). A damaged file is logged and gives the defaults; a member of the wrong type or value is
// logged and takes its default. Reach it as world.Service<platform::local::ServicesFile>().

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Event.h"

namespace eng {
class World;
}

namespace platform::local {

struct ServicesConfig {
    bool network = true;
    std::string probeUrl = "https://example.com/";
    bool probeUrlGiven = false;  // the file names a probeUrl
    bool analytics = true;
    std::string consent = "notRequired";  // "notRequired", "required" or "error"
    bool adsFill = true;
    std::string adsShow = "complete";  // "complete", "skip" or "fail"
    /// Remote configuration keys and their server texts.
    std::map<std::string, std::string> remoteConfig;
};

/// The config that `text` describes; `problems` gets one line per thing that was not used.
ServicesConfig ParseServicesConfig(const std::string& text, std::string* problems = nullptr);

class ServicesFile {
  public:
    static constexpr const char* kFileName = "services.json";

    explicit ServicesFile(eng::World& world);

    /// The config in force. Any thread; the snapshot does not change under its holder.
    std::shared_ptr<const ServicesConfig> config() const;
    /// Raised on the main thread after a change of the file has been read.
    eng::Event<> changed;

    /// Reads the file again now if it changed since it was last read; true when it was read.
    bool Reload();
    const std::filesystem::path& path() const { return path_; }

  private:
    void Poll();

    eng::World& world_;
    std::filesystem::path path_;
    mutable std::mutex lock_;
    std::shared_ptr<const ServicesConfig> config_;
    std::filesystem::file_time_type stamp_{};
    std::uintmax_t size_ = 0;
    bool exists_ = false;
    double nextCheck_ = 0;
};

}  // namespace platform::local
