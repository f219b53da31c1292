#pragma once
// The keyed asset store. Providers are registered under string keys ("Map/Map_1.prefab"); a load asks
// for a key and completes on a later frame, never inside the request. Slow providers (decoding,
// synthesis) run on worker threads. Results are cached by key until released. A provider whose step on
// the main thread is heavy (drawing a picture, handing a large one to the graphics card) says so, and only
// a few such steps run in a frame: a burst of them spreads over the next frames, in order.
//
//     store.Provide<Template>("Map/Map_1.prefab", [] { return std::make_shared<Template>(BuildMap1()); });
//     store.LoadAsync<Template>("Map/Map_1.prefab", this, [this](auto t) { if (t) Spawn(*t); });

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class World;
enum class Work { Main, Worker };
/// What a provider's step on the main thread costs a frame: at most `AssetStore::kHeavyPerFrame` heavy
/// steps run in one frame; the loads behind them wait for the next frames, in the order they came.
enum class Cost { Light, Heavy };

class AssetStore {
  public:
    explicit AssetStore(World& world);
    ~AssetStore();

    template <class T>
    void Provide(std::string key, std::function<std::shared_ptr<T>()> make, Work where = Work::Main,
                 Cost cost = Cost::Light) {
        ProvideErased(
            std::move(key), std::type_index(typeid(T)),
            [make = std::move(make)]() -> std::shared_ptr<void> { return make(); }, where, cost);
    }
    /// A provider in two steps: `prepare` runs on a worker thread (the slow part, which needs no graphics
    /// card), then `finish` turns what it made into the asset on the main thread, in the frame the load
    /// completes (a heavy finish may wait a few frames). Nothing is finished when `prepare` gives nullptr.
    template <class T, class Part>
    void Provide(std::string key, std::function<std::shared_ptr<Part>()> prepare,
                 std::function<std::shared_ptr<T>(std::shared_ptr<Part>)> finish, Cost cost = Cost::Light) {
        ProvideErased(
            std::move(key), std::type_index(typeid(T)),
            [prepare = std::move(prepare)]() -> std::shared_ptr<void> { return prepare(); }, Work::Worker,
            cost,
            [finish = std::move(finish)](std::shared_ptr<void> part) -> std::shared_ptr<void> {
                return finish(std::static_pointer_cast<Part>(std::move(part)));
            });
    }
    /// Asked about a key that has no provider; it may Provide it (for keys that follow a pattern).
    void AddResolver(std::function<void(const std::string& key, AssetStore&)> resolver);
    bool Has(const std::string& key);

    /// Loads `key`; `done` gets the asset, or nullptr when there is none or it has another type.
    /// It is called on the main thread on a later frame, and only while `owner` lives.
    template <class T>
    void LoadAsync(const std::string& key, Ref<Object> owner, std::function<void(std::shared_ptr<T>)> done) {
        Request(key, std::type_index(typeid(T)), owner, !owner,
                [done = std::move(done)](std::shared_ptr<void> p) { done(std::static_pointer_cast<T>(p)); });
    }
    /// Loads at once on the calling main thread (tools and tests).
    template <class T>
    std::shared_ptr<T> LoadNow(const std::string& key) {
        return std::static_pointer_cast<T>(LoadNowErased(key, std::type_index(typeid(T))));
    }
    void Release(const std::string& key);
    std::size_t pending() const { return requests_.size(); }

    /// Heavy main-thread steps a frame. One: an icon takes a few milliseconds to draw and its picture as
    /// long again to place, so a stop's four choices show over four frames and a panel of goals over a
    /// few dozen, top row first, and no frame draws more than one.
    static constexpr int kHeavyPerFrame = 1;
    /// Heavy loads handed to the workers and not finished yet, at most (one a worker): the rest wait their
    /// turn in the order asked, so that a panel of a hundred pictures holds only a few prepared ones at a
    /// time, and one closed meanwhile does not have the rest made.
    static constexpr std::size_t kHeavyAhead = 4;

    /// Delivers completed loads. Called by the world once a frame.
    void Tick();

  private:
    struct Provider {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
        Work where;
        Cost cost;
        std::function<std::shared_ptr<void>(std::shared_ptr<void>)> finish;  ///< main thread, may be empty
    };
    struct Cached_ {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    struct Pending {
        std::string key;
        std::type_index type;
        Ref<Object> owner;
        bool ownerless;
        std::function<void(std::shared_ptr<void>)> done;
        std::uint64_t frame;
    };
    struct Job {
        std::string key;
        std::function<std::shared_ptr<void>()> make;
    };

    void ProvideErased(std::string key, std::type_index type, std::function<std::shared_ptr<void>()> make,
                       Work where, Cost cost,
                       std::function<std::shared_ptr<void>(std::shared_ptr<void>)> finish = {});
    void Request(const std::string& key, std::type_index type, Ref<Object> owner, bool ownerless,
                 std::function<void(std::shared_ptr<void>)> done);
    std::shared_ptr<void> LoadNowErased(const std::string& key, std::type_index type);
    const Provider* FindProvider(const std::string& key);
    void WorkerLoop();
    void Dispatch(const std::string& key, const Provider& p);
    /// Hands queued heavy loads to the workers while fewer than kHeavyAhead are out.
    void DispatchHeavy();
    /// Whether a request for `key` still has its owner.
    bool Wanted(const std::string& key) const;
    /// Finishes what the workers made, light steps all and heavy ones while `heavy` allows.
    void FinishArrivals(int& heavy);

    static constexpr int kWorkers = 4;
    World& world_;
    std::unordered_map<std::string, Provider> providers_;
    std::vector<std::function<void(const std::string&, AssetStore&)>> resolvers_;
    std::unordered_map<std::string, Cached_> cache_;
    std::vector<Pending> requests_;
    /// Made by the workers and not finished yet (main thread only), oldest first; their keys stay in
    /// `inFlight_` until they are.
    std::deque<std::pair<std::string, std::shared_ptr<void>>> arrived_;
    std::deque<std::string> heavyQueue_;  ///< heavy keys not handed to the workers yet, in order asked
    std::vector<std::string> heavyOut_;   ///< heavy keys handed to the workers and not finished yet

    // Worker side
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::unordered_map<std::string, std::shared_ptr<void>> finished_;
    std::vector<std::string> inFlight_;  // main thread only: keys handed to workers
    int busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace eng
