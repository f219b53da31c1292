// The desktop's connectivity. Reachability follows services.json ("network"). A GET is a real libcurl
// transfer on the connectivity thread, limited in time and to http and https, to the address asked
// for, or to services.json's "probeUrl" when the file names one. In a deterministic world (the playtest
// tool) without such a probeUrl, the answer comes from "network" alone, so that a run never depends on
// the outside world.

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Connectivity.h"
#include "platform/local/ServicesFile.h"

namespace platform {

namespace {

// Answers a GET either at once, with an already finished Answered request, or through a libcurl
// transfer run by CurlAgent. LocalConnectivity decides which: it checks the network flag, picks
// the target, checks its scheme, and then hands the address to the agent. The caller's thread puts
// new transfers in incoming_ under a lock and wakes the agent's thread, which moves them to
// active_, drives them and stores the result in the request. Letting go of the request cancels its
// transfer. Start must follow construction, and Stop must run before the agent is released.
bool IsWebAddress(std::string url) {
    std::transform(url.begin(), url.end(), url.begin(), [](unsigned char c) { return std::tolower(c); });
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

class Answered final : public WebRequest {
  public:
    Answered(WebResult result, long status, std::string error) { Finish(result, status, std::move(error)); }
};

// Transfers run on one thread that waits on all of them at once; the frame only polls.
class CurlAgent : public std::enable_shared_from_this<CurlAgent> {
  public:
    CurlAgent() {
        // libcurl's global set-up belongs to the process, so a second agent must not repeat it.
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }
    ~CurlAgent() { curl_multi_cleanup(multi_); }

    void Start() {
        // The thread owns a share of the agent, so the agent outlives Loop. shared_from_this also
        // means Start can't be called from the constructor, before a shared_ptr owns the object.
        thread_ = std::thread([self = shared_from_this()] { self->Loop(); });
    }
    void Stop() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        // Without the wake-up, the join could wait for up to a second until the poll in Loop times
        // out.
        curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
    }

    std::shared_ptr<WebRequest> Get(const std::string& url, std::chrono::milliseconds limit);

    void Wake() { curl_multi_wakeup(multi_); }

  private:
    class Transfer;
    // The request is held weakly: a strong pointer here would keep it alive, and its destructor,
    // which cancels the transfer, would not run when the caller lets go.
    struct Active {
        CURL* easy;
        std::weak_ptr<Transfer> request;
        std::shared_ptr<std::atomic<bool>> dropped;
    };

    void Loop();
    static void Finish(const Active& a, CURLcode code);

    CURLM* multi_;
    std::thread thread_;
    std::mutex lock_;
    bool stop_ = false;
    std::vector<Active> incoming_;  // guarded by lock_
    std::vector<Active> active_;    // the agent's thread only
};

class CurlAgent::Transfer final : public WebRequest {
  public:
    Transfer(std::shared_ptr<CurlAgent> agent, std::shared_ptr<std::atomic<bool>> dropped)
        : agent_(std::move(agent)), dropped_(std::move(dropped)) {}
    // Runs on whichever thread releases the last pointer, so it touches no curl handle; it sets
    // the flag, and the agent's thread does the removal.
    ~Transfer() override {
        dropped_->store(true);
        agent_->Wake();
    }
    using WebRequest::Finish;

  private:
    std::shared_ptr<CurlAgent> agent_;
    std::shared_ptr<std::atomic<bool>> dropped_;
};

// Bodies are thrown away, as the status is enough. Returning less than the full size would make
// libcurl abort the transfer with a write error.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

std::shared_ptr<WebRequest> CurlAgent::Get(const std::string& url, std::chrono::milliseconds limit) {
    CURL* easy = curl_easy_init();
    if (!easy) return std::make_shared<Answered>(WebResult::ConnectionError, 0, "no transfer could be made");
    // At least 1 ms, because libcurl reads 0 as "no limit": a limit of 0 or -5 becomes 1.
    const long ms = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, limit.count()));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    // Keeps libcurl from using signals for its timeouts, which is not fit for a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Lumevia");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    auto dropped = std::make_shared<std::atomic<bool>>(false);
    auto request = std::make_shared<Transfer>(shared_from_this(), dropped);
    {
        std::lock_guard guard(lock_);
        // From here the easy handle belongs to Loop, which cleans it up on each way out.
        incoming_.push_back({easy, request, dropped});
    }
    Wake();
    return request;
}

void CurlAgent::Finish(const Active& a, CURLcode code) {
    std::shared_ptr<Transfer> request = a.request.lock();
    // The caller has gone, so there is nobody to tell; Loop still frees the handle.
    if (!request) return;
    if (code != CURLE_OK) {
        request->Finish(WebResult::ConnectionError, 0, curl_easy_strerror(code));
        return;
    }
    long status = 0;
    curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
    // A 204 is a success; a 404 becomes a ProtocolError with the text "HTTP 404". Status 0 is left
    // to transfers that got no answer.
    if (status >= 200 && status < 300)
        request->Finish(WebResult::Success, status, "");
    else
        request->Finish(WebResult::ProtocolError, status, "HTTP " + std::to_string(status));
}

void CurlAgent::Loop() {
    auto drop = [this](const Active& a) {
        curl_multi_remove_handle(multi_, a.easy);
        curl_easy_cleanup(a.easy);
    };
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (stop_) break;
            for (Active& a : incoming_) {
                curl_multi_add_handle(multi_, a.easy);
                active_.push_back(a);
            }
            incoming_.clear();
        }
        // Cancelled transfers go before the next perform, so no more work is done for them.
        std::erase_if(active_, [&](const Active& a) {
            if (!a.dropped->load()) return false;
            drop(a);
            return true;
        });
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto found = std::find_if(active_.begin(), active_.end(),
                                      [&](const Active& a) { return a.easy == msg->easy_handle; });
            if (found == active_.end()) continue;
            // Copied before drop, since removing the handle makes the message invalid.
            const CURLcode code = msg->data.result;
            Finish(*found, code);
            drop(*found);
            active_.erase(found);
        }
        // Sleeps until a socket is ready, a wake-up comes or a second passes. A wake-up sent just
        // before the poll still ends it at once, so a new request is not left waiting.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (const Active& a : active_) drop(a);
    active_.clear();
    std::lock_guard guard(lock_);
    // These were not yet added to multi_, so they are cleaned up without being removed from it.
    for (const Active& a : incoming_) curl_easy_cleanup(a.easy);
    incoming_.clear();
}

class LocalConnectivity final : public Connectivity {
  public:
    explicit LocalConnectivity(eng::World& world)
        : services_(world.Service<local::ServicesFile>()),
          deterministic_(world.deterministic()),
          agent_(std::make_shared<CurlAgent>()) {
        agent_->Start();
    }
    ~LocalConnectivity() override { agent_->Stop(); }

    NetworkReachability internetReachability() const override {
        return services_.config()->network ? NetworkReachability::ReachableViaLocalAreaNetwork
                                           : NetworkReachability::NotReachable;
    }

    std::shared_ptr<WebRequest> Get(const std::string& url, std::chrono::milliseconds limit) override {
        std::shared_ptr<const local::ServicesConfig> config = services_.config();
        if (!config->network)
            return std::make_shared<Answered>(WebResult::ConnectionError, 0, "the device has no network");
        // Holding config keeps this reference valid, and keeps the checks below on one state of
        // the file.
        const std::string& target = config->probeUrlGiven ? config->probeUrl : url;
        if (!IsWebAddress(target)) {
            spdlog::warn("Connectivity: only http and https addresses are fetched");
            return std::make_shared<Answered>(WebResult::ConnectionError, 0, "not an http or https address");
        }
        // Comes after the address check, so a bad address fails in a deterministic world too.
        if (deterministic_ && !config->probeUrlGiven)
            return std::make_shared<Answered>(WebResult::Success, 200, "");
        return agent_->Get(target, limit);
    }

  private:
    local::ServicesFile& services_;
    bool deterministic_;
    std::shared_ptr<CurlAgent> agent_;
};

}  // namespace

template <>
std::unique_ptr<Connectivity> Make<Connectivity>(eng::World& world) {
    return std::make_unique<LocalConnectivity>(world);
}

}  // namespace platform
