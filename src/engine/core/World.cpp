/*
 * Drives components through their life and through each frame. ComponentAdded numbers a component,
 * Wake calls Awake, SetLive switches it on and enters it in the walks, and Frame calls Start
 * before its first Update. Destroy only queues; EndFrame carries the queue out after the frame.
 * Callbacks may create or destroy almost anything, so loops here work on a Ref snapshot, or on
 * indexes with a count taken beforehand, and look at a target again after calling into it.
 */
#include "engine/core/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace eng {

namespace {
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

// Worlds are kept in order of creation, so this is the newest one still alive.
World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

World::World(Options options)
    : random_(options.seed),
      cosmetic_(options.seed * 0x9E3779B97F4A7C15ull + 17),
      dataDir_(std::move(options.dataDir)),
      timers_(clock_),
      scenes_(std::make_unique<SceneManager>(*this)) {
    deterministic_ = options.deterministic;
    SyncRoutineClock();
    LiveWorlds().push_back(this);
}

World::~World() {
    // Coroutine frames go first, while the components their locals may point to still exist. The
    // world leaves LiveWorlds last, so Current() can still return it during the OnDestroy calls
    // made by Clear.
    for (RoutineEntry& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    scenes_->Clear();
    for (auto& h : hooks_) h.clear();
    // Services go in the reverse order of their creation: later ones may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        for (auto& [type, svc] : services_)
            if (svc.get() == *it) svc.reset();
    services_.clear();
    std::erase(LiveWorlds(), this);
}

// ---- Frame

void World::SyncRoutineClock() {
    // This record is shared by the whole process, so with several worlds it holds the clocks of
    // whichever synced last.
    auto& now = routine_detail::CurrentNow();
    now.frame = clock_.frameCount();
    now.gameTime = clock_.time();
    now.realTime = clock_.unscaledTime();
}

template <class F>
void World::ForEachLive(F&& f) {
    // Indexes rather than iterators, as a callback may add components and move the vector; those
    // added are not visited.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i].Get();
        if (c && c->started_ && c->live_ && !c->destroying_) f(*c);
    }
}

void World::JoinWalks(Component& c) {
    for (int w = 0; w < kWalks; ++w) {
        const auto bit = static_cast<std::uint8_t>(1u << w);
        // Skips a walk the component has no hook for or is already listed in, so it is never
        // entered twice.
        if ((c.noHook_ | c.listed_) & bit) continue;
        c.listed_ |= bit;
        auto& entries = walks_[w].entries;
        auto at = entries.end();
        // Entries stay sorted by order_. A new component usually goes at the end; one switched on
        // late is placed by search: order 5 joining 3, 7, 9 goes before 7.
        if (!entries.empty() && entries.back().order > c.order_)
            at = std::upper_bound(entries.begin(), entries.end(), c.order_,
                                  [](std::uint64_t o, const WalkList::Entry& e) { return o < e.order; });
        entries.insert(at, {c.order_, Ref<Component>(&c)});
        ++walks_[w].inserted;
    }
}

// Calls `f` on the started, live components of the walk that existed when it began, in the order they
// were added, as a walk over every component would: one that goes live during the walk is reached if it
// comes later in that order.
template <class F>
void World::Walk(int walk, F&& f) {
    WalkList& list = walks_[walk];
    const auto bit = static_cast<std::uint8_t>(1u << walk);
    // Components created during the walk get an order of at least this and end the loop, so they
    // wait for the next walk.
    const std::uint64_t end = nextOrder_;
    std::size_t i = 0;
    while (i < list.entries.size()) {
        const std::uint64_t order = list.entries[i].order;
        if (order >= end) break;
        Component* c = list.entries[i].component.Get();
        ++i;
        if (!c || !c->started_ || !c->live_ || c->destroying_ || (c->noHook_ & bit)) continue;
        // f may insert entries before or after the current one, which would make `i` skip or
        // repeat a component. A changed counter triggers a new search by order, which was copied
        // out beforehand.
        const std::uint64_t inserted = list.inserted;
        f(*c);
        if (list.inserted != inserted)  // joins moved the entries: find the next one after this
            i = static_cast<std::size_t>(
                std::upper_bound(list.entries.begin(), list.entries.end(), order,
                                 [](std::uint64_t o, const WalkList::Entry& e) { return o < e.order; }) -
                list.entries.begin());
    }
    // SetLive(false) leaves entries in place; they are dropped here, after the loop. Clearing the
    // listed_ bit lets JoinWalks enter the component again when it is switched back on.
    std::erase_if(list.entries, [bit](const WalkList::Entry& e) {
        Component* c = e.component.Get();
        if (c && c->live_ && !c->destroying_ && !(c->noHook_ & bit)) return false;
        if (c) c->listed_ &= static_cast<std::uint8_t>(~bit);
        return true;
    });
}

void World::Frame(float realDelta) {
    clock_.Advance(realDelta);
    SyncRoutineClock();
    RunHooks(Phase::Input);
    scenes_->Tick();

    fixedAccumulator_ += clock_.deltaTime();
    // With 2.5 steps accumulated, two run and half a step carries over to the next frame. The
    // small tolerance lets a step run when rounding left the sum just short of it.
    for (int steps = 0; fixedAccumulator_ >= Clock::kFixedDeltaTime - 1e-6; ++steps) {
        if (steps == 8) {  // a long frame: drop the rest rather than spiral
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= Clock::kFixedDeltaTime;
        clock_.AdvanceFixed();
        Walk(0, [](Component& c) { c.FixedUpdate(); });
        RunHooks(Phase::FixedStep);
    }

    // Only a component that went live can start, so while none has the list stays as it is.
    std::vector<Ref<Component>> starting;
    if (startDue_) starting.swap(unstarted_);
    // Cleared before the loop, so that a component going live inside a Start() raises it again and
    // is looked at next frame.
    startDue_ = false;
    for (auto& r : starting) {
        Component* c = r.Get();
        if (!c || c->started_) continue;
        if (!c->awoken_ || !c->live_) {
            // Still switched off or not yet awake: it keeps its place in the queue until something
            // goes live.
            unstarted_.push_back(r);
            continue;
        }
        c->started_ = true;
        c->Start();
    }

    Walk(1, [](Component& c) { c.Update(); });
    StepRoutines(false);
    timers_.Tick();
    RunHooks(Phase::Tweens);
    RunHooks(Phase::Animation);
    Walk(2, [](Component& c) { c.LateUpdate(); });
    RunHooks(Phase::LateUpdate);
    // The second pass resumes only routines waiting for EndOfFrame, or whose awaited child is;
    // every other wait reports not ready.
    StepRoutines(true);
    RunHooks(Phase::PreDraw);
}

void World::EndFrame() {
    input_.BeginFrame();  // this frame's events are spent; the next frame's arrive from now on
    std::vector<Ref<Component>> comps;
    // Swapped out first: whatever an OnDestroy queues goes into the empty list. A component queued
    // there waits for the next EndFrame, while a node queued by a component's OnDestroy is still
    // taken below.
    comps.swap(destroyComponents_);
    for (auto& r : comps)
        if (Component* c = r.Get()) DestroyComponentNow(*c);
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& r : nodes)
        if (Node* n = r.Get()) Teardown(*n);
    // The gone are dropped once they may outnumber the living, so that a frame does not walk every
    // component to find the few destroyed.
    if (components_.size() > 2 * Object::LiveCount())
        std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
}

void World::RunHooks(Phase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!list[i].permanent && !list[i].owner) continue;
        // Copied because the hook may add another to this phase and move the list, which would
        // destroy the function while it runs.
        auto fn = list[i].fn;
        fn();
    }
    std::erase_if(list, [](const Hook& h) { return !h.permanent && !h.owner; });
}

void World::AddHook(Phase phase, Ref<Object> owner, std::function<void()> fn) {
    hooks_[static_cast<int>(phase)].push_back({owner, false, std::move(fn)});
}
void World::AddHook(Phase phase, std::function<void()> fn) {
    hooks_[static_cast<int>(phase)].push_back({{}, true, std::move(fn)});
}

// ---- Life of components

World::BuildScope::BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
World::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything, so Awake sees the whole build and not a half-made
    // tree.
    if (--w_.buildDepth_ > 0) return;
    while (!w_.pendingWake_.empty()) {
        std::vector<Ref<Component>> pending;
        // An Awake may open a scope of its own, which drains pendingWake_ itself; the swap keeps
        // that from disturbing this loop. Components on inactive nodes are dropped here and woken
        // later by Activate.
        pending.swap(w_.pendingWake_);
        for (auto& r : pending)
            if (Component* c = r.Get(); c && c->node().activeInHierarchy()) w_.Wake(*c);
    }
}

void World::ComponentAdded(Component& c) {
    // This number fixes the component's place in every walk for good, however often it is switched
    // off and on.
    c.order_ = nextOrder_++;
    components_.emplace_back(&c);
    unstarted_.emplace_back(&c);
    if (buildDepth_ > 0)
        pendingWake_.emplace_back(&c);
    else if (c.node().activeInHierarchy())
        Wake(c);
}

void World::Wake(Component& c) {
    if (c.awoken_ || c.destroying_) return;
    // Set before the call, so that an Awake which activates its own node does not run twice.
    c.awoken_ = true;
    Ref<Component> ref(&c);
    c.Awake();
    // Awake may have destroyed the component, so the Ref is tested before `c` is touched again.
    if (ref && c.enabled_ && c.node().activeInHierarchy()) SetLive(c, true);
}

void World::SetLive(Component& c, bool live) {
    if (c.live_ == live) return;
    // State and walk entries are updated before the callback, so OnEnable or OnDisable may call
    // back into here and find them settled.
    c.live_ = live;
    if (live) {
        if (!c.started_) startDue_ = true;
        JoinWalks(c);
    }
    if (live)
        c.OnEnable();
    else
        c.OnDisable();
}

namespace {
template <class F>
void ForActiveSubtree(Node& n, F&& f) {
    // Refs are collected first because f may add or destroy components and nodes. A child that is
    // itself switched off hides its whole subtree, but `n` is not tested: the caller vouches for
    // it.
    std::vector<Ref<Component>> comps;
    for (auto& c : n.components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get()) f(*c);
    std::vector<Ref<Node>> kids;
    for (auto& k : n.children()) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (Node* child = k.Get(); child && child->activeSelf()) ForActiveSubtree(*child, f);
}
}  // namespace

void World::Activate(Node& node) {
    ForActiveSubtree(node, [this](Component& c) {
        // Never woken means its node has been inactive so far: it now gets Awake and then, if
        // enabled, OnEnable. During a build both wait for the scope to close.
        if (!c.awoken_) {
            if (buildDepth_ > 0)
                pendingWake_.emplace_back(&c);
            else
                Wake(c);
        } else if (c.enabled_) {
            SetLive(c, true);
        }
    });
}

void World::Deactivate(Node& node) {
    ForActiveSubtree(node, [this](Component& c) {
        // Routines are killed, not suspended: activating the node again does not bring them back.
        StopRoutines(c);
        SetLive(c, false);
    });
}

void World::Teardown(Node& node) {
    // First every callback of the subtree, then the memory, so no callback meets a half-freed tree.
    std::vector<Ref<Node>> order;
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        order.emplace_back(n);
        for (auto& k : n->children()) stack.push_back(k.get());
    }
    // Walking the list backwards puts descendants before ancestors: for A with children B and C
    // the list is A, C, B and the callbacks run on B, C, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* n = it->Get();
        if (!n) continue;
        n->pendingDestroy_ = true;
        std::vector<Ref<Component>> comps;
        for (auto& c : n->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || c->destroying_) continue;
            // Set before any callback, so that a nested destroy passes this component over and
            // StartRoutine refuses it.
            c->destroying_ = true;
            StopRoutines(*c);
            timers_.CancelAll(*c);
            SetLive(*c, false);
            // OnDestroy is paired with Awake: a component that never woke gets neither.
            if (r && c->awoken_) c->OnDestroy();
        }
        timers_.CancelAll(*n);
    }
    // A callback may already have removed the node, hence the new lookup. The node must have a
    // parent, which a scene's hidden root does not: pass that root's children instead.
    Node* n = order.front().Get();
    if (!n) return;
    Node* parent = n->parent_;
    auto& siblings = parent->children_;
    auto pos = std::find_if(siblings.begin(), siblings.end(), [n](auto& p) { return p.get() == n; });
    if (pos == siblings.end()) return;
    // The parent's layout count must lose what the subtree contributed while it can still be read;
    // the erase below frees the whole subtree.
    if (n->layoutBelow_) parent->AddLayoutBelow(-n->layoutBelow_);
    siblings.erase(pos);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    Ref<Component> ref(&c);
    StopRoutines(c);
    timers_.CancelAll(c);
    SetLive(c, false);
    if (ref && c.awoken_) c.OnDestroy();
    // OnDisable or OnDestroy may have freed the component by another path, and then `c` no longer
    // refers to anything.
    if (!ref) return;
    auto& list = c.node().components_;
    auto pos = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    if (pos == list.end()) return;
    if (c.countsForLayout_) c.node().AddLayoutBelow(-1);
    list.erase(pos);
}

// ---- Objects

Node& World::CreateNode(std::string name, Node* parent) {
    if (parent) return parent->AddChild(std::move(name));
    Scene* s = scenes_->active();
    return (s ? *s : scenes_->persistent()).CreateNode(std::move(name));
}

Node& World::Instantiate(const Template& t, Node* parent) {
    // Awake runs when this scope closes, after t.build has finished, or later still if an outer
    // scope is open.
    BuildScope scope(*this);
    Node& n = CreateNode(t.name, parent);
    if (t.build) t.build(n);
    return n;
}

void World::Destroy(Node& node) {
    if (node.pendingDestroy_) return;
    node.pendingDestroy_ = true;
    destroyNodes_.emplace_back(&node);
}
// Queued twice, a component is destroyed once: the second Ref reads as empty by then.
void World::Destroy(Component& c) { destroyComponents_.emplace_back(&c); }
void World::DestroyImmediate(Node& node) { Teardown(node); }

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    if (scenes_->active()) out.push_back(scenes_->active());
    out.push_back(&scenes_->persistent());
    return out;
}

Node* World::FindWithTag(std::string_view tag) {
    std::vector<Node*> stack;
    for (Scene* s : LoadedScenes()) {
        // Pushed in reverse so that nodes pop in tree order: the first match is the topmost one,
        // with the active scene searched before the persistent one. Inactive nodes hide everything
        // below them.
        for (auto it = s->roots().rbegin(); it != s->roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (!n->activeSelf() || n->pendingDestroy_) continue;
            if (n->tag == tag) return n;
            for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return nullptr;
}

// ---- Application

void World::SetPaused(bool paused) {
    const bool was = this->paused();
    background_ = paused;
    // Components hear of it only when the combined paused() changes, not at each call.
    if (this->paused() != was) ForEachLive([now = !was](Component& c) { c.OnApplicationPause(now); });
}

void World::SetCovered(bool covered) {
    const bool was = paused();
    covered_ = covered;
    if (paused() != was) ForEachLive([now = !was](Component& c) { c.OnApplicationPause(now); });
}

void World::PausedFrame(float realDelta) {
    // The clock is not advanced here and only Paused hooks run; a negative delta counts as 0.
    pausedDelta_ = realDelta < 0 ? 0 : realDelta;
    RunHooks(Phase::Paused);
}

void World::Quit() {
    if (quit_) return;
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    quit_ = true;
}

// ---- Routines

RoutineId World::StartRoutine(Component& owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    // The handle was released from the Routine above, so a refused start must destroy it here. The
    // result 0 means nothing was started.
    if (!owner.node().activeInHierarchy() || owner.destroying_) {
        spdlog::warn("Routine not started: {} is inactive", owner.node().name);
        h.destroy();
        return 0;
    }
    SyncRoutineClock();
    const RoutineId id = ++nextRoutine_;
    routines_.push_back({id, Ref<Component>(&owner), h});
    // Kept as an index, since the first step may start more routines and move the vector.
    const std::size_t index = routines_.size() - 1;
    // Starts can nest: a routine that starts another gets current_ back once the inner first step
    // returns.
    const RoutineId previous = current_;
    current_ = id;
    const bool finished = routine_detail::Begin(h);
    current_ = previous;
    RoutineEntry& e = routines_[index];
    if (finished || e.dead) {
        h.destroy();
        e.handle = {};
        e.dead = true;
    }
    return id;
}

void World::Kill(RoutineEntry& e) {
    if (e.dead) return;
    e.dead = true;
    // The routine in current_ is executing, and destroying its frame now would be undefined
    // behaviour. It is only marked dead; StartRoutine or StepRoutines frees it once its step
    // returns.
    if (e.id != current_ && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::StopRoutine(RoutineId id) {
    for (RoutineEntry& e : routines_)
        if (e.id == id) Kill(e);
}

bool World::RoutineAlive(RoutineId id) const {
    for (const RoutineEntry& e : routines_)
        if (e.id == id) return !e.dead;
    return false;
}

void World::StopRoutines(const Component& owner) {
    for (RoutineEntry& e : routines_)
        if (e.owner.handle() == owner.handle()) Kill(e);
}

void World::StepRoutines(bool endOfFrame) {
    // Routines started during this pass already took their first step and are not stepped again
    // until the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner.Get();
        if (!owner || owner->destroying_ || !owner->node().activeInHierarchy()) {
            Kill(routines_[i]);
            continue;
        }
        const Routine::Handle h = routines_[i].handle;
        const RoutineId previous = current_;
        current_ = routines_[i].id;
        const bool finished = routine_detail::Step(h, endOfFrame);
        current_ = previous;
        // Fetched anew, as the step may have grown the vector. e.dead is set here when the routine
        // stopped itself or its owner was switched off during the step.
        RoutineEntry& e = routines_[i];
        if (finished || e.dead) {
            if (e.handle) e.handle.destroy();
            e.handle = {};
            e.dead = true;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead && !e.handle; });
}

}  // namespace eng
