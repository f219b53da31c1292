#include "battle/widgets/WidgetTweens.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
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

namespace {

/// Shows the sprite cached under `key` at once, or loads a `Picture` under it and shows the sprite
/// `toSprite` makes of it. The picture lives on in its sprite: the store lets it go, so that a long game
/// does not keep every picture it has shown. Once no image holds the sprite, it is made again when next
/// asked.
template <class Picture, class ToSprite>
void ShowLoaded(eng::ui::Image& image, const std::string& key, ToSprite toSprite) {
    if (key.empty()) return;
    if (auto cached = image.world().Service<eng::ui::UiSystem>().sprites().Find(key)) {
        image.sprite = cached;
        return;
    }
    eng::Ref<eng::ui::Image> target(&image);
    image.world().Service<eng::AssetStore>().LoadAsync<Picture>(
        key, eng::Ref<eng::Object>(&image), [target, key, toSprite](std::shared_ptr<Picture> picture) {
            if (target) target->world().Service<eng::AssetStore>().Release(key);
            if (!picture || !target) return;
            target->sprite =
                toSprite(target->world().Service<eng::ui::UiSystem>().sprites(), std::move(picture));
        });
}

}  // namespace

void ShowPicture(eng::ui::Image& image, const std::string& key) {
    ShowLoaded<eng::Image>(image, key,
                           [key](eng::ui::SpriteCache& sprites, std::shared_ptr<eng::Image> picture) {
                               return sprites.FromImage(key, *picture);
                           });
}

void ShowDrawnPicture(eng::ui::Image& image, const std::string& key) {
    ShowLoaded<eng::Texture>(
        image, key, [key](eng::ui::SpriteCache& sprites, std::shared_ptr<eng::Texture> picture) {
            const glm::vec2 size{static_cast<float>(picture->width()), static_cast<float>(picture->height())};
            auto sprite = std::make_shared<eng::ui::Sprite>(
                eng::ui::Sprite{std::make_shared<eng::ui::UiTexture>(std::move(picture)),
                                eng::ui::Rect{{0, 0}, size}, glm::vec4(0), 1});
            sprites.Put(key, sprite);
            return sprite;
        });
}

}  // namespace widgets
