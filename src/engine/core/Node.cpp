/*
 * Keeps a tree of nodes in which a parent owns its children and components, and works out world
 * poses on demand. Setters store local values and mark the subtree as out of date; localToWorld
 * and rotation then recompute up the parents and cache the result. Top-level nodes hang from a
 * hidden scene root, which the transforms leave out but the activity check and layout counts pass
 * through. Moves and activity changes compare the state before and after, and tell the world when
 * it differs.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/World.h"

namespace eng {

glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of y * x * z: the matrix's third column and second row give x first.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element just past 1, where asin gives NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 the y and z turns share one axis, so y takes both: (90, 30, 10) comes back
        // as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (e[i] < 0) e[i] += 360.0f;
    return e;
}

Node::Node(World& world, Scene* scene, Node* parent, std::string n)
    : name(std::move(n)), world_(&world), scene_(scene), parent_(parent) {}

// Spelled out because members are destroyed in reverse order of declaration, which would take the
// components first.
Node::~Node() {
    // Children first, then components, so that a component never outlives what it may point at.
    children_.clear();
    components_.clear();
}

Node* Node::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

Node& Node::AddChild(std::string childName) {
    children_.push_back(std::unique_ptr<Node>(new Node(*world_, scene_, this, std::move(childName))));
    return *children_.back();
}

void Node::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    Node* target = newParent ? newParent : &scene_->root();
    if (target == parent_) return;
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const bool wasActive = activeInHierarchy();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Takes ownership out first; erasing the full pointer would delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // A subtree holding 3 layout components takes 3 from every old ancestor here and adds 3 to
    // every new one below.
    if (layoutBelow_) parent_->AddLayoutBelow(-layoutBelow_);
    parent_ = target;
    target->children_.push_back(std::move(self));
    if (layoutBelow_) target->AddLayoutBelow(layoutBelow_);
    if (target->scene_ != scene_) SetSceneRecursive(target->scene_);
    // The local scale stays as it is, so position and rotation are kept but not the size under a
    // differently scaled parent.
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
    }
    // Needed without keepWorld too, as the caches may still hold the pose under the old parent.
    MarkDirty();
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) world_->Deactivate(*this);
    if (!wasActive && nowActive) world_->Activate(*this);
}

int Node::siblingIndex() const {
    auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& s = parent_->children_;
    const int from = siblingIndex();
    // The index counts after removal: in A, B, C, moving A to 1 gives B, A, C, and 9 is clamped to
    // 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1); }

// An empty path gives the node itself. At each step the first child of that name is taken, with no
// return to a later namesake, so with two children called Panel, "Panel/Button" looks in the first
// alone.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view childName) {
    if (name == childName) return this;
    for (auto& c : children_)
        if (Node* n = c->FindDeep(childName)) return n;
    return nullptr;
}

std::string Node::Path() const {
    const Node* p = parent();
    return p ? p->Path() + "/" + name : name;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = parent(); n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::SetActive(bool on) {
    if (activeSelf_ == on) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    const bool nowActive = activeInHierarchy();
    // Under an inactive ancestor both values are false, so the flag changes and the world isn't
    // told.
    if (wasActive && !nowActive) world_->Deactivate(*this);
    if (!wasActive && nowActive) world_->Activate(*this);
}

// ---- Transform

// A node whose matrix and rotation both wait to be worked out again has descendants that wait too.
void Node::MarkDirty() {
    if (dirty_ && rotationDirty_) return;
    dirty_ = rotationDirty_ = true;
    for (auto& c : children_) c->MarkDirty();
}

void Node::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag keeps MarkDirty from returning early, so that the change always reaches
    // the children.
    dirty_ = false;
    MarkDirty();
}
void Node::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}
void Node::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }
void Node::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}
glm::vec3 Node::localEulerAngles() const { return QuatToEuler(localRotation_); }

const glm::mat4& Node::localToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        // Scale applies first, then rotation, then translation, then the parent's matrix, whose
        // own call brings the ancestors up to date.
        world_matrix_ = (parent_ && !parent_->isSceneRoot_) ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_matrix_;
}
glm::mat4 Node::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Node::position() const { return glm::vec3(localToWorld()[3]); }
glm::quat Node::rotation() const {
    if (rotationDirty_) {
        const Node* p = parent();
        world_rotation_ = p ? p->rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return world_rotation_;
}
glm::vec3 Node::eulerAngles() const { return QuatToEuler(rotation()); }
glm::vec3 Node::lossyScale() const {
    const Node* p = parent();
    // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), an unscaled
    // child turned 90 degrees about z still reads (2, 1, 1).
    return p ? p->lossyScale() * localScale_ : localScale_;
}
void Node::SetPosition(const glm::vec3& p) {
    const Node* par = parent();
    // Under an unrotated parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2.
    SetLocalPosition(par ? glm::vec3(par->worldToLocal() * glm::vec4(p, 1)) : p);
}
void Node::SetRotation(const glm::quat& q) {
    const Node* par = parent();
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
void Node::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Node::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Node::Translate(const glm::vec3& d, bool worldSpace) {
    if (worldSpace)
        SetPosition(position() + d);
    else
        SetPosition(position() + rotation() * d);
}
void Node::Rotate(const glm::vec3& e, bool worldSpace) {
    const glm::quat q = EulerToQuat(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at the node's own position gives no direction to normalize, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    // Left-handed: forward is +z. quatLookAtLH builds exactly that basis.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1));
}
glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}
glm::vec3 Node::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

// ---- Components

void Node::AddLayoutBelow(int delta) {
    for (Node* n = this; n; n = n->parent_) n->layoutBelow_ += delta;
}

void Node::Attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component& ref = *c;
    // CountForLayout has to run in the constructor, as the flag is read just once, here.
    if (ref.countsForLayout_) AddLayoutBelow(1);
    components_.push_back(std::move(c));
    world_->ComponentAdded(ref);
}

int Node::SendMessage(const std::string& message, const std::any& arg) {
    int count = 0;
    // Handlers may add or destroy components, so the loop runs over references taken beforehand: a
    // destroyed one reads as empty, and one added meanwhile isn't called.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (Component* c = t.Get(); c && c->ReceiveMessage(message, arg)) ++count;
    return count;
}

void Node::DontDestroyOnLoad() {
    Scene& persistent = world_->scenes().persistent();
    if (scene_ == &persistent) return;
    Node* top = this;
    while (top->parent()) top = top->parent();
    // Moves the topmost ancestor, so everything under it comes along, siblings of this node
    // included.
    top->SetParent(&persistent.root());
}

}  // namespace eng
