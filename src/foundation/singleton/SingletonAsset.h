#pragma once
// The base of a settings asset: one instance per type, loaded from the game's data assets by its type
// name, which can also fill itself from and write itself to a file in the data folder.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "foundation/util/DefinitionFile.h"
#include "foundation/util/JsonUtils.h"
#include "foundation/util/TypeName.h"

namespace Tovan::Utilities {

/// Where the world keeps the settings assets it has loaded; they go with it.
class SettingsAssetShelf {
  public:
    explicit SettingsAssetShelf(eng::World&) {}
    std::vector<std::unique_ptr<eng::Object>> assets;
};

/// `class GameSettings : public SingletonAsset<GameSettings>`, with its fields listed by JSON_FIELDS.
template <class T>
class SingletonAsset : public eng::Object {
  public:
    /// The asset of type T: the loaded one, else the one read from `<data assets>/<T's name>.json`
    /// into a T with its code defaults, else nullptr when there is no such file. The asset belongs to
    /// the current world. A broken file throws `DefinitionError` naming the file and field.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        const std::filesystem::path file = DefinitionFile::Folder() / (TypeName<T>() + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            spdlog::warn("SingletonAsset: there is no {} asset", TypeName<T>());
            return nullptr;
        }
        eng::World* world = eng::World::Current();
        if (!world) throw std::logic_error(TypeName<T>() + ": there is no world to load it into");
        auto asset = std::make_unique<T>();
        FillFromDefinitionFile(file, *asset);
        T* loaded = asset.get();
        world->Service<SettingsAssetShelf>().assets.push_back(std::move(asset));
        spdlog::info("SingletonAsset: {} loaded", TypeName<T>());
        _instance = loaded;
        static_cast<SingletonAsset*>(loaded)->OnEnable();
        return loaded;
    }

    /// The file name in the data folder. A type that is never written to a file names none.
    virtual std::string FileName() const {
        throw std::logic_error(TypeName<T>() + ": FileName is not implemented");
    }

    /// Fills the asset from its file in the data folder; a missing or damaged file leaves it as it
    /// was. True when the file was read.
    bool LoadFromPersistentData() {
        const bool read = JsonUtils::LoadFromPersistentData(static_cast<T&>(*this), FileName());
        AfterLoad();
        return read;
    }
    /// Hands the asset to the writer of its file in the data folder; the ticket tells whether the
    /// write failed (logged).
    eng::AtomicFile::Ticket SaveToPersistentData() const {
        return JsonUtils::SaveToPersistentData(static_cast<const T&>(*this), FileName());
    }

    inline static std::string ObjectPath;

  protected:
    /// Runs when the asset has been loaded.
    virtual void OnEnable() {}
    /// Runs after `LoadFromPersistentData`.
    virtual void AfterLoad() {}

    inline static eng::Ref<T> _instance;
};

}  // namespace Tovan::Utilities
