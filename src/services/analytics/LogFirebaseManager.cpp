/*
 * Builds a preference key from the checkpoint's two numbers and lets GAManager send the event only
 * if that key is absent. Awake keeps a single component as the shared instance.
 */
#include "services/analytics/LogFirebaseManager.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/GAManager.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

}  // namespace

void LogFirebaseManager::Awake() {
    if (instance && instance.Get() != this) {
        world().Destroy(*this);
        return;
    }
    instance = this;
    if (!node().parent()) node().DontDestroyOnLoad();
}

void LogFirebaseManager::LogCheckPoint(int prefix, int index) {
    // Works on a copy so the template keeps its placeholders: 1 and 9 give CHECK_POINT_1_9.
    std::string key = checkPointKey;
    ReplaceAll(key, "{0}", std::to_string(prefix));
    ReplaceAll(key, "{1}", std::to_string(index));
    auto& prefs = world().Service<eng::Preferences>();
    if (prefs.HasKey(key)) return;
    Tovan::Firebase::Analytics::GAManager::Checkpoint(prefix, index);
    prefs.SetInt(key, 1);
    // Written at once: a checkpoint whose key were lost with a crash would be sent again next launch.
    prefs.Save();
}
