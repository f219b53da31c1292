#include "scenes/home/TopicPictures.h"

#include <fmt/format.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace scenes {
namespace {

struct Theme {
    const char* name;
    const char *top, *bottom;  // the card's sky
    const char *hair, *accent;
    const char* emblem;  // drawn in a 100 x 100 box
};

// Emblems in a 100 x 100 box: a lollipop, a crown, a sun over waves, a star with a bolt, a flower with
// wings, a ringed planet.
const Theme
    kThemes[] =
        {
            {"candy", "#ffb3e1", "#ff5fb1", "#ff7ac8", "#ffd23f",
             R"svg(<rect x="46" y="50" width="8" height="46" rx="4" fill="#ffffff"/><circle cx="50" cy="38" r="30" fill="#ff3d9a" stroke="#ffffff" stroke-width="5"/><path d="M50 38 m-18 0 a18 18 0 1 1 18 18 a10 10 0 1 1 -10 -10" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>)svg"},
            {"royal", "#d9c4ff", "#8a4dff", "#ffd26b", "#ffd23f",
             R"svg(<path d="M10 76 L16 28 L34 50 L50 18 L66 50 L84 28 L90 76 Z" fill="#ffd23f" stroke="#b86a00" stroke-width="5" stroke-linejoin="round"/><rect x="10" y="74" width="80" height="14" rx="5" fill="#ffb81f" stroke="#b86a00" stroke-width="4"/><circle cx="50" cy="62" r="7" fill="#ff2f6d"/><circle cx="28" cy="66" r="5" fill="#4fc3ff"/><circle cx="72" cy="66" r="5" fill="#4fc3ff"/>)svg"},
            {"beach", "#b8f0ff", "#3db8ff", "#ffb347", "#ff7a3d",
             R"svg(<circle cx="50" cy="40" r="24" fill="#ffd23f" stroke="#ffffff" stroke-width="5"/><path d="M4 70 Q17 60 30 70 T56 70 T82 70 T100 68 L100 100 L0 100 Z" fill="#ffffff" fill-opacity="0.9"/><path d="M4 84 Q17 74 30 84 T56 84 T82 84 T100 82" fill="none" stroke="#3db8ff" stroke-width="5"/>)svg"},
            {"rock", "#c8c8ff", "#4a3a8a", "#2b2b3a", "#ff3d9a",
             R"svg(<polygon points="50,6 61,36 94,38 68,58 77,90 50,72 23,90 32,58 6,38 39,36" fill="#ff3d9a" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><path d="M54 24 L40 52 L52 52 L44 78 L64 44 L52 44 Z" fill="#ffd23f"/>)svg"},
            {"fairy", "#d6ffe8", "#5ad69a", "#c88cff", "#ff8fd0",
             R"svg(<ellipse cx="30" cy="40" rx="22" ry="30" fill="#c8f0ff" fill-opacity="0.85" stroke="#ffffff" stroke-width="4" transform="rotate(-25 30 40)"/><ellipse cx="70" cy="40" rx="22" ry="30" fill="#c8f0ff" fill-opacity="0.85" stroke="#ffffff" stroke-width="4" transform="rotate(25 70 40)"/><circle cx="50" cy="56" r="10" fill="#ffd23f"/><circle cx="50" cy="36" r="11" fill="#ff8fd0"/><circle cx="70" cy="56" r="11" fill="#ff8fd0"/><circle cx="30" cy="56" r="11" fill="#ff8fd0"/><circle cx="50" cy="76" r="11" fill="#ff8fd0"/><circle cx="50" cy="56" r="9" fill="#ffd23f"/>)svg"},
            {"galaxy", "#8a6bff",
             "#1c0f4a", "#7ad0ff", "#ffd23f", R"svg(<circle cx="50" cy="50" r="26" fill="#c88cff" stroke="#ffffff" stroke-width="5"/><ellipse cx="50" cy="52" rx="46" ry="12" fill="none" stroke="#ffd23f" stroke-width="6" transform="rotate(-15 50 52)"/><circle cx="40" cy="42" r="6" fill="#ffffff" fill-opacity="0.6"/>)svg"},
};

const Theme& ThemeNamed(const std::string& name) {
    for (const Theme& t : kThemes)
        if (name == t.name) return t;
    return kThemes[0];
}

std::string Open(int w, int h) {
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg", w,
        h);
}

std::string Sparkles(const char* fill) {
    std::string out;
    const float pts[][3] = {{60, 70, 14}, {330, 60, 18}, {350, 300, 12}, {70, 320, 10}, {300, 180, 8}};
    for (auto& p : pts)
        out += fmt::format(
            R"svg(<path d="M{0} {1} Q{0} {3} {2} {3} Q{0} {3} {0} {4} Q{0} {3} {5} {3} Q{0} {3} {0} {1} Z" fill="{6}"/>)svg",
            p[0], p[1] - p[2], p[0] + p[2], p[1], p[1] + p[2], p[0] - p[2], fill);
    return out;
}

std::string Card(const Theme& t, bool hidden) {
    const char* top = hidden ? "#e4d8ee" : t.top;
    const char* bottom = hidden ? "#9a86b0" : t.bottom;
    std::string emblem = fmt::format(R"svg(<g transform="translate(80 70) scale(2.4)">{}</g>)svg", t.emblem);
    if (hidden)
        emblem = fmt::format(
            R"svg(<g transform="translate(80 70) scale(2.4)" opacity="0.35">{}</g>)svg"

            R"svg(<circle cx="200" cy="200" r="70" fill="#ffffff" fill-opacity="0.85"/>)svg"
            R"svg(<path d="M176 178 Q176 150 200 150 Q226 150 226 176 Q226 196 204 204 L204 222" fill="none" stroke="#8a6ba8" stroke-width="16" stroke-linecap="round"/>)svg"
            R"svg(<circle cx="204" cy="248" r="10" fill="#8a6ba8"/>)svg",
            t.emblem);
    return Open(400, 400) +
           fmt::format(
               R"svg(<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<rect x="8" y="8" width="384" height="384" rx="56" fill="url(#s)" stroke="#ffffff" stroke-width="12"/>)svg",
               top, bottom) +
           (hidden ? "" : Sparkles("#ffffff")) + emblem + "</svg>";
}

std::string Icon(const Theme& t) {
    return Open(200, 200) +
           fmt::format(
               R"svg(<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<circle cx="100" cy="104" r="92" fill="#3b0d45" fill-opacity="0.25"/><circle cx="100" cy="98" r="92" fill="url(#s)" stroke="#ffffff" stroke-width="8"/>
<g transform="translate(40 38) scale(1.2)">{2}</g></svg>)svg",
               t.top, t.bottom, t.emblem);
}

// The topic's celebrity: a sweet face framed by the theme's hair, the emblem as her hair ornament.
std::string Avatar(const Theme& t) {
    return Open(300, 300) +
           fmt::format(
               R"svg(<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<rect width="300" height="300" rx="60" fill="url(#s)"/>
<path d="M60 300 Q60 210 150 206 Q240 210 240 300 Z" fill="#ffffff" fill-opacity="0.9"/>
<path d="M70 170 Q56 60 150 52 Q244 60 230 170 Q236 240 206 262 L94 262 Q64 240 70 170 Z" fill="{2}"/>
<ellipse cx="150" cy="150" rx="62" ry="72" fill="#ffe0cc"/>
<path d="M88 130 Q100 70 150 72 Q204 70 214 134 Q180 96 150 104 Q116 96 88 130 Z" fill="{2}"/>
<ellipse cx="126" cy="156" rx="11" ry="14" fill="#5b2470"/><ellipse cx="174" cy="156" rx="11" ry="14" fill="#5b2470"/>
<circle cx="130" cy="150" r="4" fill="#ffffff"/><circle cx="178" cy="150" r="4" fill="#ffffff"/>
<path d="M112 140 L104 134 M188 140 L196 134" stroke="#5b2470" stroke-width="4" stroke-linecap="round"/>
<circle cx="112" cy="182" r="10" fill="#ff8fb8" fill-opacity="0.6"/><circle cx="188" cy="182" r="10" fill="#ff8fb8" fill-opacity="0.6"/>
<path d="M136 194 Q150 206 164 194 Q150 200 136 194 Z" fill="#ff3d7a" stroke="#e0185a" stroke-width="3"/>
<g transform="translate(190 50) scale(0.75)">{3}</g></svg>)svg",
               t.top, t.bottom, t.hair, t.emblem);
}

struct TopicProvider {
    explicit TopicProvider(eng::World& world) {
        world.Service<eng::AssetStore>().AddResolver([](const std::string& key, eng::AssetStore& store) {
            constexpr std::string_view prefix = "Topic/";
            if (!key.starts_with(prefix) || !key.ends_with(".png")) return;
            const std::string stem = key.substr(prefix.size(), key.size() - prefix.size() - 4);
            const auto cut = stem.rfind('_');
            if (cut == std::string::npos) return;
            int w = 0, h = 0;
            const std::string svg = TopicPictureSvg(stem.substr(0, cut), stem.substr(cut + 1), &w, &h);
            if (svg.empty()) return;
            store.Provide<eng::Image>(
                key,
                [svg, w, h]() -> std::shared_ptr<eng::Image> {
                    std::optional<eng::Image> img = eng::Image::FromSvg(svg, w, h);
                    return img ? std::make_shared<eng::Image>(std::move(*img)) : nullptr;
                },
                eng::Work::Worker);
        });
    }
};

}  // namespace

std::string TopicPictureSvg(const std::string& theme, const std::string& kind, int* width, int* height) {
    const Theme& t = ThemeNamed(theme);
    int w = 400, h = 400;
    std::string svg;
    if (kind == "image" || kind == "progress")
        svg = Card(t, false);
    else if (kind == "hidden")
        svg = Card(t, true);
    else if (kind == "icon") {
        svg = Icon(t);
        w = h = 200;
    } else if (kind == "avatar") {
        svg = Avatar(t);
        w = h = 300;
    }
    if (width) *width = w;
    if (height) *height = h;
    return svg;
}

void ProvideTopicPictures(eng::World& world) { world.Service<TopicProvider>(); }

}  // namespace scenes
