/*
 * Holds the registered scenes, one active scene and one persistent scene, and swaps the active
 * one. LoadAsync queues a load and may start a worker; Tick takes the front of the queue once it
 * is prepared and allowed, and Activate tears the old scene down before building the new one. Load
 * does the same at once, without the queue. The worker touches only its SceneLoad's atomics and
 * its own copy of prepare.
 */
#include "engine/core/Scene.h"

#include <spdlog/spdlog.h>

#include "engine/core/HeapTrim.h"
#include "engine/core/World.h"

namespace eng {

Scene::Scene(World& world, int buildIndex, std::string name)
    : world_(&world), buildIndex_(buildIndex), name_(std::move(name)) {
    root_.reset(new Node(world, this, nullptr, name_));
    root_->isSceneRoot_ = true;
}

Scene::~Scene() = default;

const std::vector<std::unique_ptr<Node>>& Scene::roots() const { return root_->children(); }

Node& Scene::CreateNode(std::string nodeName) { return root_->AddChild(std::move(nodeName)); }

float SceneLoad::progress() const {
    if (done_) return 1.0f;
    // Preparation fills the first 0.9: a worker reporting 0.5 shows as 0.45. The last 0.1 comes
    // only with done_, which a load of an unregistered index also sets.
    return prepareDone_ ? 0.9f : 0.9f * prepared_.load();
}

SceneManager::SceneManager(World& world) : world_(world) {
    persistent_ = std::make_unique<Scene>(world, -1, "DontDestroyOnLoad");
}

SceneManager::~SceneManager() { Clear(); }

void SceneManager::Clear() {
    // Workers hold a raw pointer to their SceneLoad, and destroying a joinable std::thread ends
    // the process, so each is joined before the list is dropped.
    for (auto& l : loads_)
        if (l->worker_.joinable()) l->worker_.join();
    loads_.clear();
    if (active_) {
        // Teardown erases the root from this very vector, so the index counts down.
        for (std::size_t i = active_->roots().size(); i-- > 0;) world_.Teardown(*active_->roots()[i]);
        active_.reset();
    }
    if (persistent_) {
        for (std::size_t i = persistent_->roots().size(); i-- > 0;) world_.Teardown(*persistent_->roots()[i]);
    }
}

void SceneManager::Register(int buildIndex, SceneDef def) {
    // Indexes skipped by the resize hold a SceneDef without a build, which Has reports as absent.
    if (static_cast<int>(defs_.size()) <= buildIndex) defs_.resize(buildIndex + 1);
    defs_[buildIndex] = std::move(def);
}

bool SceneManager::Has(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < static_cast<int>(defs_.size()) && defs_[buildIndex].build;
}

int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].build && defs_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->index_ = buildIndex;
    if (!Has(buildIndex)) {
        spdlog::error("Scene {} is not registered", buildIndex);
        load->done_ = true;
        return load;
    }
    if (auto& prepare = defs_[buildIndex].prepare) {
        SceneLoad* raw = load.get();
        // In a deterministic world the load's progress moves only when the frame collects the worker
        // (Tick), never while it runs, so that a scene activates on the same frame however fast the
        // worker was.
        const bool settledByTick = world_.deterministic();
        // prepare is captured by value, so a later Register that moves defs_ does not disturb the
        // running worker.
        load->worker_ = std::thread([raw, prepare, settledByTick] {
            if (settledByTick) {
                prepare([](float) {});
                return;
            }
            prepare([raw](float p) { raw->prepared_ = p; });
            // Set last: once Tick sees it, the preparation is over and the join there is short.
            raw->prepareDone_ = true;
        });
    } else {
        load->prepareDone_ = true;
    }
    loads_.push_back(load);
    return load;
}

void SceneManager::Load(int buildIndex) {
    if (!Has(buildIndex)) {
        spdlog::error("Scene {} is not registered", buildIndex);
        return;
    }
    if (auto& prepare = defs_[buildIndex].prepare) prepare([](float) {});
    Activate(buildIndex);
}

void SceneManager::Tick() {
    // One activation a frame, in request order; a load requested later waits for the earlier one.
    if (loads_.empty()) return;
    auto load = loads_.front();
    if (world_.deterministic() && load->worker_.joinable()) {
        load->worker_.join();
        load->prepareDone_ = true;
    }
    if (!load->prepareDone_ || !load->allowSceneActivation) return;
    if (load->worker_.joinable()) load->worker_.join();
    // The local shared_ptr keeps the load alive past this erase. done_ is set after Activate, so
    // sceneLoaded listeners still see isDone() as false.
    loads_.erase(loads_.begin());
    Activate(load->index_);
    load->done_ = true;
}

void SceneManager::Activate(int buildIndex) {
    if (active_) {
        for (std::size_t i = active_->roots().size(); i-- > 0;) world_.Teardown(*active_->roots()[i]);
        active_.reset();
        // The old scene's meshes, pictures and nodes are free now: their pages go back to the system
        // before the new scene fills the heap again.
        TrimHeapSoon();
    }
    // Made active before build runs, so that nodes created without a parent during the build land
    // in the new scene.
    active_ = std::make_unique<Scene>(world_, buildIndex, defs_[buildIndex].name);
    ++activations_;
    {
        // The scope closes before sceneLoaded is raised, so listeners meet components whose Awake
        // has already run.
        World::BuildScope scope(world_);
        defs_[buildIndex].build(*active_);
    }
    spdlog::info("Scene {} ({}) loaded", buildIndex, active_->name());
    sceneLoaded.Invoke(*active_);
}

}  // namespace eng
