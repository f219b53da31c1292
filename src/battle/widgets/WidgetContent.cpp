/*
 * Wraps each loaded definition in a shared pointer to const, so holders can share one object
 * without changing it.
 */
#include "battle/widgets/WidgetContent.h"

std::shared_ptr<const FakeCommentData> LoadFakeCommentData(const std::filesystem::path& folder) {
    return std::make_shared<const FakeCommentData>(LoadDefinition<FakeCommentData>(folder));
}

std::shared_ptr<const BannerPopupSO> LoadBannerPopupSO(const std::filesystem::path& folder) {
    return std::make_shared<const BannerPopupSO>(
        LoadDefinitionFile<BannerPopupSO>(folder / "BannerPopupSO.json"));
}
