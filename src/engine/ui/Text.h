#pragma once
// Text: a label drawn with a FreeType font, crisp at the size it covers on screen.
// Alignment places the block of lines in the rectangle; `wrap` breaks lines at its width; `bestFit`
// shrinks the size (down to `minFontSize`) until the whole text fits, so it is never clipped.
// A thick `outline` (canvas units at `fontSize`) and a drop shadow suit bold outlined titles.
// With `richText`, tags set colour, bold, size and links (see TextLayout.h); LinkAt finds the link under
// a point. Text takes no taps unless `raycastTarget` is set (a label with links sets it).

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font;  // nullptr: the UI's default font
    float fontSize = 48;
    Alignment alignment = Alignment::Center;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 1;
    bool richText = true;
    float outlineWidth = 0;
    glm::vec4 outlineColor{0, 0, 0, 1};
    glm::vec2 shadowOffset{0};  // canvas units; zero: no shadow
    glm::vec4 shadowColor{0, 0, 0, 0.35f};

    Font* resolvedFont() const;
    const ParsedText& parsed() const;
    /// The shown text, tags removed.
    const std::string& plainText() const { return parsed().plain; }
    /// The layout in the current rectangle.
    const TextLayoutResult& layout() const;

    /// Sizes that layout groups and content fitters read: one line as wide as it needs, and the height
    /// of the text wrapped at `width`.
    float PreferredWidth() const;
    float PreferredHeight(float width) const;

    const std::vector<TextLink>& links() const { return parsed().links; }
    /// The link under a local point or a window point, if any.
    std::optional<TextLink> LinkAtLocal(glm::vec2 local) const;
    std::optional<TextLink> LinkAt(glm::vec2 screen) const;

    /// Where a caret before shown character `index` stands: the bottom of the line at that x, local units.
    struct Caret {
        glm::vec2 bottom{0};
        float height = 0;
    };
    Caret CaretAt(std::size_t index) const;

    void Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext& ctx) override;

  private:
    struct LayoutKey {
        std::string text;
        bool rich = true;
        float fontSize = 0, lineSpacing = 0, minSize = 0;
        glm::vec2 box{0};
        bool wrap = false, bestFit = false;
        Alignment alignment = Alignment::Center;
        const Font* font = nullptr;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    const TextLayoutResult& LayoutFor(const Rect& rect) const;
    float BlockTop(const Rect& rect, const TextLayoutResult& r) const;

    mutable std::string parsedText_;
    mutable bool parsedRich_ = true;
    mutable float parsedSize_ = -1;
    mutable ParsedText parsed_;
    mutable LayoutKey layoutKey_;
    mutable TextLayoutResult layout_;
    mutable bool hasLayout_ = false;
    mutable LayoutKey preferredKey_;
    mutable float preferredWidth_ = 0;
    mutable LayoutKey heightKey_;
    mutable float preferredHeight_ = 0;
    float lastPixelsPerUnit_ = -1;
    int stableFrames_ = 0;
};

}  // namespace eng::ui
