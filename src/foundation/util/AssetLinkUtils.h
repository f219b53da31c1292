#pragma once
// References to assets of the keyed store as records hold them, and how they are loaded and stored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "foundation/util/JsonFields.h"

namespace Tovan::Utilities {

/// A key of the asset store, optionally naming a part inside the asset ("Atlas/icons[star]"). Copies
/// share one load: once any of them has loaded the asset, all of them hold it.
class AssetReference {
  public:
    AssetReference() = default;
    explicit AssetReference(std::string runtimeKey) : key_(std::move(runtimeKey)) {}

    const std::string& RuntimeKey() const { return key_; }
    const std::string& SubObjectName() const { return subObject_; }
    void SetSubObjectName(std::string name) { subObject_ = std::move(name); }

    /// The load that references copied from this one share.
    struct Load {
        std::shared_ptr<void> asset;
        std::type_index type = typeid(void);
        bool loading = false;
        std::vector<std::function<void()>> waiting;
        bool IsDone() const { return asset != nullptr; }
    };
    const std::shared_ptr<Load>& LoadState() const { return load_; }

  private:
    std::string key_;
    std::string subObject_;
    std::shared_ptr<Load> load_ = std::make_shared<Load>();
};

/// Stores a reference as its key, followed by "[part]" when it names a part; reads "key" or
/// "key[part]" (of "a[b][c]" only "b" is the part).
template <class T>
struct AssetLinkJsonConverter {
    static JsonFields::Json Write(const T& ref) {
        return ref.SubObjectName().empty() ? ref.RuntimeKey()
                                           : ref.RuntimeKey() + "[" + ref.SubObjectName() + "]";
    }
    static bool Read(const JsonFields::Json& j, T& out, std::string& problem) {
        if (!j.is_string()) {
            problem = std::string("expected an asset key, found ") + j.type_name();
            return false;
        }
        // Split at '[': the first piece is the key and the second, without its ']', the part.
        const std::string& text = j.get_ref<const std::string&>();
        const size_t open = text.find('[');
        T ref(text.substr(0, open));
        if (open != std::string::npos) {
            const size_t next = text.find('[', open + 1);
            std::string part = text.substr(open + 1, next == std::string::npos ? next : next - open - 1);
            std::erase(part, ']');
            ref.SetSubObjectName(std::move(part));
        }
        out = std::move(ref);
        return true;
    }
};

namespace AssetLinkUtils {

/// The asset as a T: the one the reference holds, else loaded now. Nullptr when there is none or it
/// is not a T.
template <class T>
std::shared_ptr<T> GetAsset(eng::AssetStore& store, const AssetReference& ref) {
    AssetReference::Load& load = *ref.LoadState();
    if (!load.asset) {
        std::shared_ptr<T> asset = store.LoadNow<T>(ref.RuntimeKey());
        if (!asset) return nullptr;
        load.asset = asset;
        load.type = typeid(T);
    }
    return load.type == typeid(T) ? std::static_pointer_cast<T>(load.asset) : nullptr;
}

/// Calls `completed` with the asset as a T (nullptr when there is none or it is not one): at once when
/// the reference holds it, else when its load completes on a later frame, while `owner` lives.
/// Returns the reference's load.
template <class T>
std::shared_ptr<const AssetReference::Load> GetAssetAsync(eng::AssetStore& store, const AssetReference& ref,
                                                          eng::Ref<eng::Object> owner,
                                                          std::function<void(std::shared_ptr<T>)> completed) {
    std::shared_ptr<AssetReference::Load> load = ref.LoadState();
    auto answer = [load, owner, ownerless = !owner, completed = std::move(completed)] {
        if (!ownerless && !owner) return;
        completed(load->asset && load->type == typeid(T) ? std::static_pointer_cast<T>(load->asset)
                                                         : nullptr);
    };
    if (load->asset) {
        answer();
        return load;
    }
    load->waiting.push_back(std::move(answer));
    if (load->loading) return load;
    load->loading = true;
    store.LoadAsync<T>(ref.RuntimeKey(), {}, [load](std::shared_ptr<T> asset) {
        load->loading = false;
        if (asset) {
            load->asset = asset;
            load->type = typeid(T);
        }
        std::vector<std::function<void()>> waiting;
        waiting.swap(load->waiting);
        for (auto& w : waiting) w();
    });
    return load;
}

}  // namespace AssetLinkUtils
}  // namespace Tovan::Utilities

template <class T>
struct JsonFields::Converter<T, std::enable_if_t<std::is_base_of_v<Tovan::Utilities::AssetReference, T>>>
    : Tovan::Utilities::AssetLinkJsonConverter<T> {};
