/*
 * Turns string keys into shared assets: a request is queued, its value is made on a worker or on
 * the main thread, and a later Tick caches it and calls back. Workers touch only the job queue,
 * the finished map, the busy count and the stop flag, under mutex_; providers, cache and requests
 * belong to the main thread. Worker results pass from finished_ to arrived_, where their
 * main-thread step runs before they reach the cache. Heavy steps are limited twice, by how many
 * are out with the workers and by how many run in a frame.
 */
#include "engine/assets/AssetStore.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/World.h"

namespace eng {

AssetStore::AssetStore(World& world) : world_(world) {
    // Four: a screen that opens asks for a few dozen pictures at once, and a frame that waits on them
    // (a deterministic world's, or one that needs a picture now) waits for the slowest queue.
    for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
    world_.AddHook(Phase::Input, [this] { Tick(); });
}

// The flag is set under the lock so that a worker about to sleep cannot miss the wake-up. Queued
// jobs are dropped, but a job already being built runs to its end before join returns, while the
// members it uses still exist.
AssetStore::~AssetStore() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

// Registering a key again replaces its provider, but a value already cached under that key stays
// until it is released.
void AssetStore::ProvideErased(std::string key, std::type_index type,
                               std::function<std::shared_ptr<void>()> make, Work where, Cost cost,
                               std::function<std::shared_ptr<void>(std::shared_ptr<void>)> finish) {
    providers_.insert_or_assign(std::move(key),
                                Provider{type, std::move(make), where, cost, std::move(finish)});
}

void AssetStore::AddResolver(std::function<void(const std::string&, AssetStore&)> resolver) {
    resolvers_.push_back(std::move(resolver));
}

// On a miss every resolver is asked, even after one has provided the key, and they are asked again
// on each later miss. The returned pointer stays valid while other keys are added, because
// unordered_map does not move its elements.
const AssetStore::Provider* AssetStore::FindProvider(const std::string& key) {
    auto it = providers_.find(key);
    if (it == providers_.end()) {
        for (auto& r : resolvers_) r(key, *this);
        it = providers_.find(key);
    }
    return it == providers_.end() ? nullptr : &it->second;
}

// Makes nothing, but may register a provider through the resolvers.
bool AssetStore::Has(const std::string& key) { return cache_.count(key) || FindProvider(key); }

void AssetStore::Request(const std::string& key, std::type_index type, Ref<Object> owner, bool ownerless,
                         std::function<void(std::shared_ptr<void>)> done) {
    // The frame stamp holds even a cached asset back until a later frame, so done never runs
    // inside the request.
    requests_.push_back({key, type, owner, ownerless, std::move(done), world_.clock().frameCount()});
    if (cache_.count(key)) return;
    const Provider* p = FindProvider(key);
    if (!p || p->where != Work::Worker) return;
    // A key already under way is not made twice: the new request simply waits for the same result.
    if (std::find(inFlight_.begin(), inFlight_.end(), key) != inFlight_.end()) return;
    inFlight_.push_back(key);
    if (p->cost == Cost::Heavy) {
        heavyQueue_.push_back(key);
        DispatchHeavy();
    } else {
        Dispatch(key, *p);
    }
}

void AssetStore::Dispatch(const std::string& key, const Provider& p) {
    {
        std::lock_guard lock(mutex_);
        // The job carries its own copy of make, so a worker never reads providers_, which the main
        // thread may change meanwhile.
        jobs_.push_back({key, p.make});
    }
    wake_.notify_one();
}

bool AssetStore::Wanted(const std::string& key) const {
    return std::any_of(requests_.begin(), requests_.end(),
                       [&key](const Pending& r) { return r.key == key && (r.ownerless || r.owner); });
}

void AssetStore::DispatchHeavy() {
    // With six heavy keys asked for at once, four go out and two stay queued; each one finished or
    // dropped frees a place for the next.
    while (!heavyQueue_.empty() && heavyOut_.size() < kHeavyAhead) {
        const std::string key = std::move(heavyQueue_.front());
        heavyQueue_.pop_front();
        const Provider* p = FindProvider(key);
        if (!p || !Wanted(key)) {  // nobody waits for it any more: it is not made
            // Without this a later request for the key would take it for under way and wait for a
            // job that never comes.
            std::erase(inFlight_, key);
            continue;
        }
        heavyOut_.push_back(key);
        Dispatch(key, *p);
    }
}

// Runs make and finish back to back on the calling thread, whatever the provider's Work and Cost
// say. A failed build is not cached, so the next call tries again.
std::shared_ptr<void> AssetStore::LoadNowErased(const std::string& key, std::type_index type) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const Provider* p = FindProvider(key);
        if (!p) return nullptr;
        std::shared_ptr<void> value = p->make();
        if (value && p->finish) value = p->finish(std::move(value));
        if (!value) return nullptr;
        it = cache_.insert_or_assign(key, Cached_{p->type, std::move(value)}).first;
    }
    if (it->second.type != type) {
        spdlog::warn("Asset {} has another type than asked", key);
        return nullptr;
    }
    return it->second.value;
}

// Drops only the store's own reference: holders of the pointer keep the asset, and the next load
// builds a new one.
void AssetStore::Release(const std::string& key) { cache_.erase(key); }

void AssetStore::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Tested before the queue, so stopping wins over jobs still waiting.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock as the pop; otherwise Tick could see an empty queue and
            // no busy worker while this job is still in hand.
            ++busy_;
        }
        std::shared_ptr<void> value;
        try {
            value = job.make();
        } catch (const std::exception& e) {
            spdlog::error("Asset {} failed to build: {}", job.key, e.what());
        }
        {
            std::lock_guard lock(mutex_);
            // A failed build is posted too, as null, so that its key leaves inFlight_ and its
            // requests are answered instead of waiting forever.
            finished_[job.key] = std::move(value);
            --busy_;
        }
        idle_.notify_all();
    }
}

// Light results go through at once, even past a waiting heavy one. A null result has no provider
// looked up, so it counts as light and only clears its key. A heavy result nobody wants is dropped
// without using up the frame's allowance.
void AssetStore::FinishArrivals(int& heavy) {
    // Once a heavy step has to wait, the heavy ones behind it wait too, so that they finish in order.
    bool heavyWaits = false;
    for (auto it = arrived_.begin(); it != arrived_.end();) {
        auto& [key, value] = *it;
        const Provider* p = value ? FindProvider(key) : nullptr;
        const bool heavyStep = p && p->cost == Cost::Heavy;
        const bool wanted = !heavyStep || Wanted(key);  // no heavy step for owners that are gone
        if (heavyStep && wanted) {
            heavyWaits = heavyWaits || heavy >= kHeavyPerFrame;
            if (heavyWaits) {
                ++it;
                continue;
            }
            ++heavy;
        }
        std::erase(inFlight_, key);
        // Frees the place that DispatchHeavy counts against kHeavyAhead.
        std::erase(heavyOut_, key);
        if (wanted && p && p->finish) value = p->finish(std::move(value));
        if (wanted && p && value) cache_.insert_or_assign(key, Cached_{p->type, std::move(value)});
        it = arrived_.erase(it);
    }
}

void AssetStore::Tick() {
    if (requests_.empty()) return;
    const std::uint64_t frame = world_.clock().frameCount();
    // A deterministic world waits for the workers to run dry, so the frame a load completes on
    // does not depend on thread timing.
    if (world_.deterministic() && !inFlight_.empty()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }
    std::vector<std::pair<std::string, std::shared_ptr<void>>> finished;
    {
        std::lock_guard lock(mutex_);
        finished.assign(std::make_move_iterator(finished_.begin()), std::make_move_iterator(finished_.end()));
        finished_.clear();
    }
    // Finished outside the lock, so that the main thread's part does not hold up the workers, and in the
    // keys' order, whichever worker ended first.
    std::sort(finished.begin(), finished.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    arrived_.insert(arrived_.end(), std::make_move_iterator(finished.begin()),
                    std::make_move_iterator(finished.end()));
    // One allowance for both kinds of heavy step: if a worker's result is finished this frame, a
    // heavy Main provider waits for a later one.
    int heavy = 0;
    FinishArrivals(heavy);
    // Comes after FinishArrivals, so that places freed this frame are filled at once.
    DispatchHeavy();
    std::vector<Pending> ready;
    std::vector<std::string> making;  // heavy keys made on the main thread this frame
    bool heavyWaits = false;
    for (auto it = requests_.begin(); it != requests_.end();) {
        // A request made in frame 10 is passed over in frame 10 and looked at from frame 11.
        if (it->frame >= frame) {
            ++it;
            continue;
        }
        if (!it->ownerless && !it->owner) {  // its owner is gone: nothing to wait for
            it = requests_.erase(it);
            continue;
        }
        const bool cached = cache_.count(it->key) > 0;
        const Provider* p = cached ? nullptr : FindProvider(it->key);
        const bool waitingOnWorker =
            !cached && p && p->where == Work::Worker &&
            std::find(inFlight_.begin(), inFlight_.end(), it->key) != inFlight_.end();
        if (waitingOnWorker) {
            ++it;
            continue;
        }
        // A repeated key uses no further allowance, since the first request served normally leaves
        // the value in the cache for the others.
        if (!cached && p && p->where == Work::Main && p->cost == Cost::Heavy &&
            std::find(making.begin(), making.end(), it->key) == making.end()) {
            heavyWaits = heavyWaits || heavy >= kHeavyPerFrame;
            if (heavyWaits) {
                ++it;
                continue;
            }
            ++heavy;
            making.push_back(it->key);
        }
        // Callbacks run only after this loop, because one that loads another asset appends to
        // requests_ and would invalidate the iterator.
        ready.push_back(std::move(*it));
        it = requests_.erase(it);
    }
    for (Pending& r : ready) {
        // Checked again, as a callback earlier in this loop may have destroyed the owner.
        if (!r.ownerless && !r.owner) continue;
        std::shared_ptr<void> value;
        auto it = cache_.find(r.key);
        if (it == cache_.end()) {
            const Provider* p = FindProvider(r.key);
            // A Worker key still not cached here is not built on the main thread; its callback
            // gets null.
            if (p && p->where == Work::Main) {
                if (auto made = p->make())
                    it = cache_.insert_or_assign(r.key, Cached_{p->type, std::move(made)}).first;
            }
        }
        if (it != cache_.end()) {
            if (it->second.type == r.type)
                value = it->second.value;
            else
                spdlog::warn("Asset {} has another type than asked", r.key);
        }
        r.done(value);
    }
}

}  // namespace eng
