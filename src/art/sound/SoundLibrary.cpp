/*
 * Turns the recipe files into clip providers and returns their keys. ProvideSounds reads the JSON
 * at once through ReadJson, then ProvideClip gives the store a closure that owns its recipe and
 * synthesises only when the store runs it. A key is therefore listed before anyone knows whether
 * its recipe works.
 */
#include "art/sound/SoundLibrary.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "art/sound/Synth.h"
#include "engine/assets/AssetStore.h"

namespace art {
namespace {

// A file that cannot be opened gives nullopt silently, while one that does not parse is logged
// first. With exceptions off, the parser reports failure as a discarded value.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        spdlog::error("Sounds: {} is not valid JSON", file.string());
        return std::nullopt;
    }
    return j;
}

template <class Make>
void ProvideClip(eng::AssetStore& store, std::vector<std::string>& keys, std::string key,
                 nlohmann::json recipe, Make make, Synthesis how) {
    store.Provide<eng::AudioClip>(
        key,
        [key, recipe = std::move(recipe), make, how]() -> std::shared_ptr<eng::AudioClip> {
            try {
                return make(recipe, how);
            } catch (const std::exception& e) {
                spdlog::error("Sounds: {}: {}", key, e.what());
                return nullptr;
            }
        },
        eng::Work::Worker);
    keys.push_back(std::move(key));
}

}  // namespace

std::vector<std::string> ProvideSounds(eng::AssetStore& store, const std::filesystem::path& assetDir,
                                       Synthesis how) {
    std::vector<std::string> keys;
    const auto dir = assetDir / "sounds";
    if (auto effects = ReadJson(dir / "effects.json"); effects && effects->is_object()) {
        for (auto& [name, recipe] : effects->items())
            ProvideClip(store, keys, "Sound/" + name, recipe, SynthesizeEffect, how);
    }
    // With the error code, a missing music folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir / "music", ec)) {
        if (entry.path().extension() != ".json") continue;
        if (auto score = ReadJson(entry.path()))
            ProvideClip(store, keys, "Music/" + entry.path().stem().string(), *score, SynthesizeMusic, how);
    }
    return keys;
}

}  // namespace art
