#pragma once
// World: the running game. It owns the scenes, the clocks, the random sources, routines, timers, the
// event bus, input and the engine services (tweens, physics, animation, UI, audio, rendering), and runs
// the frame:
//   input; fixed steps of 0.02 s (fixed update, trigger contacts); update; routines, timers and tweens;
//   animation; late update; end-of-frame waits; drawing; deferred destruction.
// At time scale 0 there are no fixed steps and game-time waits stand still.

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EventBus.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"

namespace eng {

/// Where an engine service hooks into the frame.
/// Paused: the only hooks of a paused frame (see World::PausedFrame).
enum class Phase { Input, FixedStep, Update, Tweens, Animation, LateUpdate, PreDraw, Paused, Count };

/// A template: builds a node's contents. Instantiate makes the node and calls it; the components it adds
/// wake only after the whole template is built.
struct Template {
    std::string name;
    std::function<void(Node& root)> build;
};

class World {
  public:
    struct Options {
        std::uint64_t seed = 1;
        std::filesystem::path dataDir = ".";
        /// Background work (scene preparation, slow asset loads) always completes by the next frame, so
        /// that a seed and a sequence of inputs always give the same run. The windowed game turns it off.
        bool deterministic = true;
    };
    explicit World(Options options);
    World() : World(Options{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world made last among those still alive, or nullptr. Main thread only. Game-wide singletons
    /// use it to create themselves on first use; they hold Refs, so a new world starts without them.
    static World* Current();

    // ---- Frame
    /// Runs one frame up to drawing. `realDelta` is the real time since the last frame.
    void Frame(float realDelta);
    /// Runs the end-of-frame work after drawing: deferred destruction.
    void EndFrame();
    /// Frame + EndFrame, for code that does not draw.
    void Step(float realDelta) {
        Frame(realDelta);
        EndFrame();
    }

    // ---- Clocks and chance
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    /// For looks only (sparkles, idle variation): never changes how the game plays out.
    Random& cosmeticRandom() { return cosmetic_; }

    // ---- Objects
    SceneManager& scenes() { return *scenes_; }
    /// A new node at the top of the active scene (or the persistent scene when none is active).
    Node& CreateNode(std::string name, Node* parent = nullptr);
    Node& Instantiate(const Template& t, Node* parent = nullptr);
    /// Destroys at the end of the frame.
    void Destroy(Node& node);
    void Destroy(Component& component);
    /// Destroys now. Refs to it read as empty at once.
    void DestroyImmediate(Node& node);
    /// The first node with this tag in the loaded scenes (active ones), or nullptr.
    Node* FindWithTag(std::string_view tag);
    /// The first component of type T in the loaded scenes, inactive nodes included.
    template <class T>
    T* FindComponent(bool includeInactive = true) {
        for (Scene* s : LoadedScenes())
            for (auto& n : s->roots())
                if (T* t = n->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    std::vector<Scene*> LoadedScenes() const;

    /// While a BuildScope is alive, added components wait; when the outermost one ends, those whose
    /// nodes are active wake (Awake, OnEnable).
    class BuildScope {
      public:
        explicit BuildScope(World& w);
        ~BuildScope();

      private:
        World& w_;
    };

    // ---- Messaging and time
    EventBus& bus() { return bus_; }
    Timers& timers() { return timers_; }
    Input& input() { return input_; }

    // ---- Services
    /// The engine service of type T, made on first use as T(World&).
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            auto holder = std::make_unique<ServiceHolder<T>>(*this);
            slot = std::move(holder);
            serviceOrder_.push_back(slot.get());
        }
        return static_cast<ServiceHolder<T>*>(slot.get())->value;
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : &static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }
    /// Runs `fn` every frame at `phase` while `owner` lives.
    void AddHook(Phase phase, Ref<Object> owner, std::function<void()> fn);
    void AddHook(Phase phase, std::function<void()> fn);  // for services: lives with the world

    // ---- Application
    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool deterministic() const { return deterministic_; }
    /// The app went to the background (true) or came back; while paused no game frame runs.
    void SetPaused(bool paused);
    /// Something outside the game covers the whole app and holds it paused until it goes, whether or not
    /// the app is in the background meanwhile: a full-screen ad, say. Components hear OnApplicationPause
    /// whenever paused() changes.
    void SetCovered(bool covered);
    bool paused() const { return background_ || covered_; }
    bool covered() const { return covered_; }
    /// What the frame loop runs instead of Frame while the app is paused and covered: only the
    /// Phase::Paused hooks (what covers the game draws and takes input there), with the real time that
    /// passed in pausedDelta(). The clocks stand still. EndFrame follows as usual.
    void PausedFrame(float realDelta);
    float pausedDelta() const { return pausedDelta_; }
    /// Tells every component, once, that the app quits. The game never quits by itself: the platform
    /// ends it (a window closed, the phone's back action or the system), and the frame loop calls this.
    void Quit();
    int targetFrameRate = 60;

    // ---- Routines (used by Component)
    RoutineId StartRoutine(Component& owner, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    /// Whether the routine is still waiting or running (false once it has ended or been stopped).
    bool RoutineAlive(RoutineId id) const;
    std::size_t routineCount() const { return routines_.size(); }

  private:
    friend class Node;
    friend class Component;
    friend class SceneManager;

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder : ServiceBase {
        explicit ServiceHolder(World& w) : value(w) {}
        T value;
    };
    struct Hook {
        Ref<Object> owner;
        bool permanent;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool dead = false;
    };

    void ComponentAdded(Component& c);
    void Activate(Node& node);    // the node became active in the hierarchy
    void Deactivate(Node& node);  // the node stopped being active in the hierarchy
    void Wake(Component& c);
    void SetLive(Component& c, bool live);
    void Teardown(Node& node);
    void DestroyComponentNow(Component& c);
    void RunHooks(Phase phase);
    template <class F>
    void ForEachLive(F&& f);
    /// The components of one per-frame walk that are live and whose class may override its hook, in
    /// the order they were added. A component joins when it goes live and leaves at the end of a walk
    /// that finds it off, gone or not overriding the hook.
    struct WalkList {
        struct Entry {
            std::uint64_t order;
            Ref<Component> component;
        };
        std::vector<Entry> entries;
        std::uint64_t inserted = 0;  // counts joins, so that a walk notices its list changed
    };
    static constexpr int kWalks = 3;  // fixed update, update, late update
    void JoinWalks(Component& c);
    template <class F>
    void Walk(int walk, F&& f);
    void StepRoutines(bool endOfFrame);
    void Kill(RoutineEntry& e);
    void SyncRoutineClock();

    Clock clock_;
    Random random_;
    Random cosmetic_;
    std::filesystem::path dataDir_;
    EventBus bus_;
    Timers timers_;
    Input input_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::vector<ServiceBase*> serviceOrder_;
    std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
    std::vector<Ref<Component>> components_;  // creation order: the order of updates
    std::vector<Ref<Component>> unstarted_;
    bool startDue_ = false;  // a component not yet started went live since unstarted_ was last looked at
    WalkList walks_[kWalks];
    std::uint64_t nextOrder_ = 1;
    std::vector<Ref<Component>> pendingWake_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutine_ = 0;
    RoutineId current_ = 0;  // the routine whose step is running
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool deterministic_ = true;
    bool background_ = false;
    bool covered_ = false;
    float pausedDelta_ = 0;
    bool quit_ = false;
};

}  // namespace eng
