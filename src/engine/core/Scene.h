#pragma once
// Scenes by build index. A scene is registered with an optional Prepare step, which runs on a worker
// thread while the old scene still plays (loading and generating what the scene needs), and a Build
// step, which creates its nodes on the main thread when the load is allowed to activate.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace eng {

class World;

class Scene {
  public:
    Scene(World& world, int buildIndex, std::string name);
    ~Scene();
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    /// Nodes at the top of the scene.
    const std::vector<std::unique_ptr<Node>>& roots() const;
    Node& CreateNode(std::string nodeName);
    Node& root() const { return *root_; }

  private:
    friend class World;
    friend class SceneManager;
    World* world_;
    int buildIndex_;
    std::string name_;
    std::unique_ptr<Node> root_;  // hidden: its children are the scene's top nodes
};

/// Progress of a background scene load. progress stops at 0.9 until allowSceneActivation is set.
class SceneLoad {
  public:
    float progress() const;
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    int buildIndex() const { return index_; }

  private:
    friend class SceneManager;
    int index_ = 0;
    std::atomic<float> prepared_{0};
    std::atomic<bool> prepareDone_{false};
    bool done_ = false;
    std::thread worker_;
};

struct SceneDef {
    std::string name;
    /// Worker-thread work; report progress 0..1 through the callback. May be empty.
    std::function<void(const std::function<void(float)>& progress)> prepare;
    /// Builds the scene's nodes (main thread).
    std::function<void(Scene&)> build;
};

class SceneManager {
  public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(int buildIndex, SceneDef def);
    bool Has(int buildIndex) const;
    /// The build index of the scene registered under `name`, or -1.
    int IndexOf(std::string_view name) const;
    int count() const { return static_cast<int>(defs_.size()); }

    /// Starts loading a scene in the background; it replaces the active scene once loaded and allowed.
    std::shared_ptr<SceneLoad> LoadAsync(int buildIndex);
    /// Loads at once (tests, start-up).
    void Load(int buildIndex);

    Scene* active() const { return active_.get(); }
    /// How many scenes have been activated so far: a new scene may take the place of the old in memory,
    /// so this, not the active scene's address, tells a frame that activated one.
    std::uint64_t activations() const { return activations_; }
    /// The scene of nodes that survive scene loads.
    Scene& persistent() const { return *persistent_; }
    bool loading() const { return !loads_.empty(); }

    /// Raised after a scene has been built and made active.
    Event<Scene&> sceneLoaded;

    /// Advances loads: activates those that are prepared and allowed. Called by the world each frame.
    void Tick();
    /// Destroys every scene (world shutdown).
    void Clear();

  private:
    void Activate(int buildIndex);
    World& world_;
    std::vector<SceneDef> defs_;
    std::unique_ptr<Scene> active_;
    std::uint64_t activations_ = 0;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace eng
