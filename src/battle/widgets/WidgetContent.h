#pragma once
// The definition assets the battle widgets read: the live stream's viewers (FakeCommentData.json) and
// the map banners (BannerPopupSO.json), from the definition folder, read strictly as the others are.

#include <filesystem>
#include <memory>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/widgets/FakeLiveManager.h"
#include "foundation/util/DefinitionFile.h"

JSON_FIELDS(MapBP, id, mapName, spr)
JSON_FIELDS(BannerPopupSO, mapBanner)

/// Throw DefinitionError, naming the file and field, when a file cannot be used.
std::shared_ptr<const FakeCommentData> LoadFakeCommentData(
    const std::filesystem::path& folder = DefinitionFile::Folder());
std::shared_ptr<const BannerPopupSO> LoadBannerPopupSO(
    const std::filesystem::path& folder = DefinitionFile::Folder());
