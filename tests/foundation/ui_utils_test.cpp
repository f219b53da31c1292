/*
 * Checks small UI helpers by building nodes in a world, stepping its clock by hand and reading the
 * result back. The timed tests measure: Watch steps a button and notes when it swells, and its
 * answers are compared with expected game times. The link tests go through real pointer input
 * instead. TextLinks lays out one label, Over turns a shown character into a window point, and
 * Record collects what the handler raises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Text.h"
#include "engine/ui_fixture.h"
#include "foundation/ui/ButtonEffect.h"
#include "foundation/ui/TextLinkEventHandler.h"
#include "foundation/ui/UpArrow.h"
#include "foundation/util/Utils.h"
#include "platform/local/Outbox.h"
#include "support/TempFolder.h"

namespace {

// ---- Utils

/// Counts the OnDestroy calls of every copy.
class Witness : public eng::Component {
  public:
    explicit Witness(int* destroyed) : destroyed_(destroyed) {}

  protected:
    void OnDestroy() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

// With 5 children the count reaches 10, a child and its icon for each. The parent carries a
// Witness as well, so an 11 would mean the parent was destroyed too.
TEST(Utils, DestroyAllChildEmptiesTheParentAtOnce) {
    for (int count : {0, 1, 2, 5, 8}) {
        eng::World w;
        int destroyed = 0;
        eng::Node& parent = w.CreateNode("holder");
        parent.Add<Witness>(&destroyed);
        eng::Node& neighbour = w.CreateNode("neighbour");
        std::vector<eng::Ref<eng::Node>> children;
        for (int i = 0; i < count; ++i) {
            eng::Node& child = parent.AddChild("reward" + std::to_string(i));
            child.Add<Witness>(&destroyed);
            child.AddChild("icon").Add<Witness>(&destroyed);
            children.emplace_back(&child);
        }
        Utils::DestroyAllChild(parent);
        EXPECT_EQ(parent.childCount(), 0u) << count;
        EXPECT_EQ(destroyed, 2 * count) << "children and grandchildren go now, the parent stays";
        // The Refs were taken before the call, so they tell whether the nodes themselves are gone,
        // which childCount alone would not show for a child that was merely detached.
        EXPECT_TRUE(std::none_of(children.begin(), children.end(), [](auto& r) { return r.Alive(); }));
        EXPECT_TRUE(eng::Ref<eng::Node>(&neighbour).Alive());
        w.Step(0.02f);  // and nothing is left for the end of the frame
        EXPECT_EQ(destroyed, 2 * count);
    }
}

TEST(Utils, OpenWiFiSettingsAsksTheDeviceForTheWiFiScreen) {
    TempFolder folder;
    eng::World w(eng::World::Options{.dataDir = folder.path()});
    Utils::OpenWiFiSettings(w);
    w.Service<platform::local::Outbox>().Flush();
    EXPECT_EQ(folder.Read("outbox.jsonl"),
              "{\"service\": \"device\", \"name\": \"open_settings\", \"params\": {\"action\": "
              "\"android.settings.WIFI_SETTINGS\"}}\n");
}

// ---- ButtonEffect and UpArrow

/// The game times at which the button started to swell, and the largest scale seen, over `seconds`.
struct Pulses {
    std::vector<double> starts;
    float peak = 1;
};
// Steps the world in hundredths of a second, so a start is known to about one step. Times are
// absolute game times: a second Watch on the same world goes on from where the first one ended.
Pulses Watch(eng::World& w, eng::Node& button, double seconds) {
    Pulses p;
    const double end = w.clock().time() + seconds;
    float last = button.localScale().x;
    // The small margin keeps rounding in the summed steps from adding one step too many.
    while (w.clock().time() < end - 1e-9) {
        w.Step(0.01f);
        const float s = button.localScale().x;
        // Counts a start only on the step that leaves the resting scale: the last value was 1 and
        // this one is above it. Later steps of the same swell have a last value above 1 and add
        // nothing. The tolerance keeps float noise around 1 from counting.
        if (last <= 1.0f + 1e-5f && s > 1.0f + 1e-5f) p.starts.push_back(w.clock().time());
        p.peak = std::max(p.peak, s);
        last = s;
    }
    return p;
}

TEST(ButtonEffect, WithoutAShineItOnlyPulsesEveryTwoAndAHalfSecondsWhileEnabled) {
    eng::World w;
    eng::Node& button = w.CreateNode("startBtn");
    ButtonEffect& effect = button.Add<ButtonEffect>();  // enabled: the first round starts now
    Pulses on = Watch(w, button, 4.0);
    // Rounds begin at 0 and 2.5 s and the swell comes 0.85 s into each, so 4 s hold the starts
    // 0.85 and 3.35. The next one would be at 5.85.
    ASSERT_EQ(on.starts.size(), 2u);
    EXPECT_NEAR(on.starts[0], 0.85, 0.05);
    EXPECT_NEAR(on.starts[1], 2.5 + 0.85, 0.05);
    EXPECT_NEAR(on.peak, 1.1f, 0.002f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f) << "back to 1 after 0.15 s up and 0.15 s down";

    effect.SetEnabled(false);
    EXPECT_TRUE(Watch(w, button, 10.0).starts.empty());

    // Enabled again, it starts over at once.
    effect.SetEnabled(true);
    Pulses again = Watch(w, button, 3.0);
    ASSERT_EQ(again.starts.size(), 1u);
    // The clock stands at 14 after 4 s enabled and 10 s disabled. A fresh round swells at 14.85,
    // and its successor at 17.35 lies beyond the 3 s watched. A round that kept its old rhythm
    // would swell at 15.85 instead.
    EXPECT_NEAR(again.starts[0], 14.0 + 0.85, 0.05);

    // Game time: frozen, the button stands still.
    w.clock().SetTimeScale(0);
    for (int i = 0; i < 300; ++i) w.Step(0.01f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
}

TEST(ButtonEffect, TheShineSweepsWithEachRoundWhenWantedAndActive) {
    // The sweep needs both playShiny and an active image, while the swell depends on playZoom
    // alone. The second and third rows each take away one half of the sweep's condition and still
    // expect the swell.
    struct Case {
        bool playShiny, shineActive, playZoom;
        bool sweeps, swells;
    } cases[] = {
        {true, true, true, true, true},
        {false, true, true, false, true},
        {true, false, true, false, true},
        {true, true, false, true, false},
    };
    for (const Case& c : cases) {
        eng::World w;
        eng::Node& button = w.CreateNode("rewardBtn");
        eng::Node& image = button.AddChild("image");
        eng::ui::Shine& shine = image.Add<eng::ui::Shine>();
        image.SetActive(c.shineActive);
        {
            // The fields are set before the scope closes, and the check after it expects the sweep
            // with no frame stepped in between. The first round must therefore already see these
            // values and not the defaults.
            eng::World::BuildScope scope(w);
            ButtonEffect& effect = button.Add<ButtonEffect>();
            effect.effect = &shine;
            effect.playShiny = c.playShiny;
            effect.playZoom = c.playZoom;
        }
        // Names the failing row by its flags: 101 is playShiny on, shine inactive, playZoom on.
        const std::string where =
            std::to_string(c.playShiny) + std::to_string(c.shineActive) + std::to_string(c.playZoom);
        EXPECT_EQ(shine.playing(), c.sweeps) << where;
        Pulses first = Watch(w, button, 2.0);
        EXPECT_FALSE(shine.playing()) << where;
        EXPECT_EQ(first.starts.size(), c.swells ? 1u : 0u) << where;
        // 2.0 and 0.55 make 2.55 s, so the round due at 2.5 has begun and its sweep is still
        // running, while its swell at 3.35 has not come yet.
        Watch(w, button, 0.55);  // just past the second round
        EXPECT_EQ(shine.playing(), c.sweeps) << where;
    }
}

TEST(UpArrow, BobsTenUnitsAboveWhereItStartsForEver) {
    eng::World w;
    eng::Node& arrow = w.CreateNode("arrow");
    arrow.SetLocalPosition({5, 20, 3});
    arrow.Add<UpArrow>();
    // Start beyond any real position, so that the first step replaces both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 1000; ++i) {  // 10 s
        w.Step(0.01f);
        low = std::min(low, arrow.localPosition().y);
        high = std::max(high, arrow.localPosition().y);
        EXPECT_FLOAT_EQ(arrow.localPosition().x, 5);
    }
    EXPECT_NEAR(low, 20, 0.05f);
    EXPECT_NEAR(high, 30, 0.05f);
    // The 10 s above show the range. This last step shows that the motion has not come to rest
    // after them.
    const float y = arrow.localPosition().y;
    w.Step(0.1f);
    EXPECT_NE(arrow.localPosition().y, y) << "still moving";
}

// ---- TextLinkEventHandler

using Link = std::tuple<std::string, std::string, int>;

class TextLinks : public eng::ui::testing::UiTest {
  protected:
    TextLinks() {
        label = &Box(*root, "policy", {0, 0}, {900, 200});
        text = &label->Add<eng::ui::Text>();
        text->fontSize = 48;
        // Shown: "Read our Privacy Policy and Terms." ("Privacy" from 9, "and" from 24, "Terms" from 28).
        text->text = "Read our <link=\"privacy\">Privacy Policy</link> and <link=\"terms\">Terms</link>.";
        handler = &label->Add<TextLinkEventHandler>();
        ui.UpdateLayout();
    }

    /// The window point over shown character `index`.
    glm::vec2 Over(int index) const {
        const eng::ui::TextLayoutResult& r = text->layout();
        const eng::ui::Rect rect = eng::ui::Rt(*label).rect();
        // The text block is centred in the box and y grows upwards. With a box 200 high and text
        // 60 high, the top edge lies 60 + 70 = 130 above the lower side, which leaves 70 free on
        // both sides.
        const float top = rect.min.y + r.height + (rect.height() - r.height) * 0.5f;
        for (const eng::ui::LaidGlyph& g : r.glyphs) {
            if (g.charIndex != index) continue;
            const eng::ui::TextLine& line = r.lines[static_cast<std::size_t>(g.line)];
            // Aims at the middle of the glyph's advance and of its line, so a small rounding error
            // cannot slip onto a neighbour.
            const glm::vec2 local{rect.min.x + line.x + g.x + g.advance * 0.5f,
                                  top - line.top - line.height * 0.5f};
            return Screen(glm::vec2(eng::ui::Rt(*label).ToCanvas() * glm::vec4(local, 0, 1)));
        }
        ADD_FAILURE() << "no glyph for character " << index;
        return {};
    }
    void Record(TextLinkEventHandler::LinkEvent& event, std::vector<Link>& into) {
        // The list is captured by reference and must outlive every raise of the event.
        event.Subscribe(nullptr, [&into](std::string id, std::string shown, int index) {
            into.emplace_back(id, shown, index);
        });
    }

    eng::Node* label = nullptr;
    eng::ui::Text* text = nullptr;
    TextLinkEventHandler* handler = nullptr;
};

TEST_F(TextLinks, FindsItsLabelAndCanvas) {
    EXPECT_EQ(handler->m_TextComponent.Get(), text);
    EXPECT_EQ(handler->m_Canvas.Get(), canvas);
    EXPECT_FALSE(handler->m_Camera) << "a screen canvas overlays the screen";
    EXPECT_EQ(handler->m_selectedLink, -1);
}

TEST_F(TextLinks, HoveringALinkSelectsItOnceUntilThePointerLeavesTheLabel) {
    std::vector<Link> selected;
    Record(handler->onLinkSelection, selected);
    const Link privacy{"privacy", "Privacy Policy", 0}, terms{"terms", "Terms", 1};

    Move(Over(10));
    // Characters 12 to 16 run up to the space between the two words, which belongs to the link as
    // well.
    for (int i = 0; i < 5; ++i) Move(Over(12 + i));  // along the same link
    EXPECT_EQ(selected, (std::vector<Link>{privacy}));
    EXPECT_EQ(handler->m_selectedLink, 0);

    // Onto plain words of the label and back: still the same link, nothing new.
    Move(Over(25));
    // The pointer was over "and" but never left the label, so m_selectedLink is still 0 and the
    // return to link 0 raises nothing.
    Move(Over(11));
    EXPECT_EQ(selected.size(), 1u);

    Move(Over(30));
    EXPECT_EQ(selected, (std::vector<Link>{privacy, terms}));

    // Off the label: forgotten, so coming back raises it again.
    Move(Screen({0, -700}));
    EXPECT_EQ(handler->m_selectedLink, -1);
    Move(Over(30));
    EXPECT_EQ(selected, (std::vector<Link>{privacy, terms, terms}));
}

TEST_F(TextLinks, WithNoOneListeningHoveringIsNotWatched) {
    std::vector<Link> clicked;
    Record(handler->onLinkClick, clicked);  // clicks only
    // The pointer does lie on a link here. With no subscriber to onLinkSelection, m_selectedLink
    // must still keep its -1.
    Move(Over(10));
    Frame();
    EXPECT_EQ(handler->m_selectedLink, -1);
}

TEST_F(TextLinks, ATapOnALinkRaisesItsClickAndATapBesideEveryLinkNothing) {
    std::vector<Link> clicked;
    Record(handler->onLinkClick, clicked);
    Tap(Over(29));
    EXPECT_EQ(clicked, (std::vector<Link>{Link{"terms", "Terms", 1}}));
    Tap(Over(0));            // "Read"
    Tap(Over(25));           // "and"
    Tap(Screen({400, 90}));  // inside the label, right of the text
    EXPECT_EQ(clicked.size(), 1u);
    Tap(Over(15));
    EXPECT_EQ(clicked.back(), (Link{"privacy", "Privacy Policy", 0}));
}

}  // namespace
