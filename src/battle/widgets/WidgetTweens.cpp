#include "battle/widgets/WidgetTweens.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace widgets {

eng::Tween FadeTo(eng::ui::Graphic& graphic, float alpha, float seconds) {
    eng::ui::Graphic* g = &graphic;
    return graphic.world()
        .Service<eng::Tweens>()
        .To<float>(
            eng::Ref<eng::Object>(g), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha,
            seconds)
        .SetEase(eng::Ease::Linear);
}

eng::Tween FillTo(eng::ui::Image& image, float amount, float seconds) {
    eng::ui::Image* i = &image;
    return image.world()
        .Service<eng::Tweens>()
        .To<float>(
            eng::Ref<eng::Object>(i), [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; },
            amount, seconds)
        .SetEase(eng::Ease::Linear);
}

void ShowPicture(eng::ui::Image& image, const std::string& key) {
    if (key.empty()) return;
    auto& sprites = image.world().Service<eng::ui::UiSystem>().sprites();
    if (auto cached = sprites.Find(key)) {
        image.sprite = cached;
        return;
    }
    eng::Ref<eng::ui::Image> target(&image);
    image.world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        key, eng::Ref<eng::Object>(&image), [target, key](std::shared_ptr<eng::Image> picture) {
            // The picture lives on in its sprite: the store lets it go, so that a long game does not keep
            // every picture it has shown. Once no image holds the sprite, it is made again when next asked.
            if (target) target->world().Service<eng::AssetStore>().Release(key);
            if (!picture || !target) return;
            target->sprite = target->world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
        });
}

}  // namespace widgets
