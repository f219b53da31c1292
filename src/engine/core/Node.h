#pragma once
// Node: a named object in a scene's hierarchy with a transform, tag, layer and components.
// Space is left-handed: x right, y up, z forward. Euler angles are in degrees, applied z, then x, then y.

#include <any>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Scene;
class World;

class Node final : public Object {
  public:
    ~Node() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    // ---- Hierarchy
    /// The parent node, or nullptr for a node at the top of its scene.
    Node* parent() const;
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node& AddChild(std::string childName);
    /// Moves the node under `newParent` (nullptr: the top of its scene). With keepWorld the world pose stays.
    void SetParent(Node* newParent, bool keepWorld = false);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// A descendant by relative path ("Panel/Button"), or nullptr.
    Node* Find(std::string_view path) const;
    /// The first descendant (depth first, self included) with this name, or nullptr.
    Node* FindDeep(std::string_view childName);
    /// Full path from the top of the scene, "A/B/C".
    std::string Path() const;
    bool IsChildOf(const Node& ancestor) const;

    /// How many components that size or place nodes (see Component::CountForLayout) this node and its
    /// descendants hold.
    int layoutBelow() const { return layoutBelow_; }

    // ---- Activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    // ---- Transform
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;

    // ---- Components
    template <class T, class... A>
    T& Add(A&&... args) {
        auto c = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// The first T on this node or a descendant, depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = Get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetInParent() {
        for (Node* n = this; n; n = n->parent())
            if (T* t = n->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the handler named `message` on every component of this node that has one; returns how many.
    int SendMessage(const std::string& message, const std::any& arg = {});

    /// Keeps the node (it must be at the top of its scene) when the scene is replaced.
    void DontDestroyOnLoad();

  private:
    friend class World;
    friend class Scene;
    Node(World& world, Scene* scene, Node* parent, std::string name);
    void Attach(std::unique_ptr<Component> c);
    void MarkDirty();
    void AddLayoutBelow(int delta);
    void SetSceneRecursive(Scene* s);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    World* world_;
    Scene* scene_;
    Node* parent_;  // the scene's hidden root for top-level nodes
    bool isSceneRoot_ = false;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_matrix_{1};
    mutable glm::quat world_rotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
    bool pendingDestroy_ = false;
    int layoutBelow_ = 0;
};

/// The rotation of Euler angles in degrees, applied z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace eng
