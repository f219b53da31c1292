#pragma once
// The UI kit: the game's look in short builder functions. Rounded gradient panels with an outline and a
// soft shadow, chunky buttons that squash when pressed (pink for the main action, gold with a play mark
// for an ad, a plain text link to decline), bold outlined Quicksand, Lobster for titles.
//
//     auto& popup = kit::Panel(canvas, "uiSetting", {0, 0}, {900, 900});
//     kit::PinkButton(popup, "okBtn", "OK", {0, -300}).OnClick(ui, &UIManager::OnClickOk);

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class OnOffButton;

namespace eng::ui {
class Dropdown;
class InputField;
}  // namespace eng::ui

namespace kit {

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kPlum{0x5b / 255.0f, 0x24 / 255.0f, 0x70 / 255.0f, 1};
inline constexpr glm::vec4 kPinkDark{0xb0 / 255.0f, 0x10 / 255.0f, 0x5f / 255.0f, 1};
inline constexpr glm::vec4 kMagenta{0xd0 / 255.0f, 0x14 / 255.0f, 0x7a / 255.0f, 1};
inline constexpr glm::vec4 kGoldDark{0xb8 / 255.0f, 0x64 / 255.0f, 0x00 / 255.0f, 1};

/// The fonts of the kit.
std::shared_ptr<eng::ui::Font> BoldFont(eng::World& world);
std::shared_ptr<eng::ui::Font> TitleFont(eng::World& world);

/// A screen canvas of 1080 x 1920 units at the top of a scene.
eng::Node& ScreenCanvas(eng::Scene& scene, const std::string& name, int sortingOrder = 0);
/// Sizes and places a node's rectangle about its parent's centre.
eng::ui::RectTransform& Place(eng::Node& node, glm::vec2 at, glm::vec2 size);
/// Anchors `node` at `anchor` of its parent (0..1 each way), `at` from there.
void Pin(eng::Node& node, glm::vec2 anchor, glm::vec2 at);

/// Gives a button the kit's click; returns it.
eng::ui::Button& Sounding(eng::ui::Button& button);
/// A tap, with the click, that runs `f` while `owner` lives.
template <class F>
void OnTap(eng::ui::Button& button, eng::Component& owner, F&& f) {
    Sounding(button).OnClick(eng::Ref<eng::Object>(&owner), std::forward<F>(f));
}
/// A tap, with the click, that calls `fn` with `args` on `target` while it lives.
template <class T, class... A>
void Wire(eng::ui::Button& button, T& target, void (T::*fn)(A...), std::type_identity_t<A>... args) {
    eng::Ref<T> ref(&target);
    OnTap(button, target, [ref, fn, args...] {
        if (T* t = ref.Get()) (t->*fn)(args...);
    });
}
/// The candy sky with glows and sparkles, filling its parent.
eng::ui::Image& Background(eng::Node& parent);
/// A label that shrinks to fit instead of clipping.
eng::ui::Text& Label(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                     glm::vec2 size, float fontSize, glm::vec4 colour = kPlum, float outline = 0,
                     glm::vec4 outlineColour = kPinkDark);
/// A Lobster title in white with a magenta outline and a soft drop.
eng::ui::Text& Title(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                     glm::vec2 size, float fontSize = 140);
/// A rounded white-to-pink panel.
eng::Node& Panel(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size);
/// The main action.
eng::ui::Button& PinkButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                            glm::vec2 size = {600, 180});
/// An offer paid by watching an ad: gold, with a play mark.
eng::ui::Button& AdButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                          glm::vec2 size = {600, 160});
/// A plain underlined text link, to decline: white on the sky, `ink` (kPlum) on a light panel.
eng::ui::Button& TextButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                            glm::vec4 ink = kWhite);
/// A rounded loading bar; returns the fill, whose fillAmount shows progress.
eng::ui::Image& LoadingBar(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size);
/// A picture that takes no taps: a game icon by name ("ruby", "lock", "gift"...), or none when empty.
eng::ui::Image& Picture(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                        glm::vec2 size);
/// A drawn picture: "gear", "left", "right", "wifiLost" (no signal), "noVideo" (no video, try later).
eng::ui::Image& Icon(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                     float size);
/// A round pink button with a drawn icon ("gear", "left", "right").
eng::ui::Button& IconButton(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                            float size = 130);
/// The animated on/off switch: `offUI` is the pink bar, 100 units wide when on and 40 when off.
OnOffButton& Switch(eng::Node& parent, const std::string& name, glm::vec2 at);
/// A popup: a dimmed backdrop that takes the taps behind it, a panel and a Lobster title. Starts hidden.
eng::Node& Popup(eng::Node& canvas, const std::string& name, const std::string& title, glm::vec2 size);
/// A one-line text field: a white rounded well, plum text, `placeholder` in lilac while it is empty.
eng::ui::InputField& TextField(eng::Node& parent, const std::string& name, const std::string& placeholder,
                               glm::vec2 at, glm::vec2 size);
/// A white pill showing the chosen option beside a pink arrow; its list opens on the kit's panel.
eng::ui::Dropdown& Dropdown(eng::Node& parent, const std::string& name,
                            const std::vector<std::string>& options, glm::vec2 at, glm::vec2 size);
/// A small white card for list tiles, with a soft drop (sliced).
eng::ui::Image& Card(eng::Node& node);
/// A scrolling grid in a soft pink well that fills `parent` less `insets` (left, bottom, right, top):
/// `columns` columns of `cell`-sized children (0: as many as the width holds, so a wide screen gets more
/// rather than wide margins), `spacing` apart. Returns the node the children go under.
eng::Node& ScrollGrid(eng::Node& parent, const std::string& name, glm::vec4 insets, glm::vec2 cell,
                      int columns, float spacing);
/// A white four-pointed sparkle.
eng::ui::Image& Sparkle(eng::Node& parent, const std::string& name, glm::vec2 at, float size);
/// The game's logo: "Lumevia" under a jewelled tiara, `width` units wide.
eng::Node& Logo(eng::Node& parent, glm::vec2 at, float width);

}  // namespace kit
