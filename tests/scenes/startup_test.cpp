#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "foundation/util/DefinitionFile.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

// A broken settings asset must stop start-up while the scenes are registered, not later inside a frame
// where nothing turns it into the one line that names the file and field.
TEST(StartUp, ABrokenSettingsAssetStopsItBeforeTheFirstScene) {
    scenes::GameContent content = scenes::LoadGameContent();
    TempFolder assets;
    assets.Write("GameSettings.json", R"({"inter_ad_countdown": "soon"})");
    const std::filesystem::path shipped = DefinitionFile::Folder();
    DefinitionFile::Folder() = assets.path();
    eng::World world;
    try {
        scenes::RegisterScenes(world, {}, content);
        ADD_FAILURE() << "no error";
    } catch (const DefinitionError& e) {
        EXPECT_NE(
            std::string(e.what()).find("GameSettings.json: inter_ad_countdown: expected a whole number"),
            std::string::npos)
            << e.what();
    }
    DefinitionFile::Folder() = shipped;
}
