#pragma once
// UiTexture: a picture the UI samples. Either an atlas page, whose premultiplied pixels stay in memory
// until it is first drawn (so sprites and glyphs can be made without a GL context) and from then on live
// on the graphics card alone, or a texture made elsewhere, such as a render target showing a 3D model.
// Once the UI has drawn, the atlas opens its pages on the graphics card and copies pieces between them
// there, so a repack holds no page in memory.
// UiAtlas: the pages that sprites and glyphs share, so that most of a screen draws from one texture. When
// small pieces spill onto a further page, the UI packs what is still in use onto fresh pages, so that a
// long game does not leave its screens split across pages full of pictures nobody shows any more.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

class UiTexture {
  public:
    /// An empty (transparent) atlas page, its pixels in memory until it is first drawn.
    UiTexture(int width, int height);
    /// An atlas page on the graphics card from the start, never held in memory. Its pixels are not
    /// cleared: what is placed on it writes its own transparent padding, and nothing else is sampled.
    /// Needs a current GL context.
    static std::shared_ptr<UiTexture> OnCard(int width, int height);
    /// Wraps a texture made elsewhere (a picture, a render target: top row first). `bottomUp`: its first
    /// row is the bottom of the picture instead. `premultiplied`: its colours are already multiplied by
    /// alpha.
    explicit UiTexture(std::shared_ptr<Texture> texture, bool bottomUp = false, bool premultiplied = false);

    int width() const { return width_; }
    int height() const { return height_; }
    bool premultiplied() const { return premultiplied_; }
    bool isPage() const { return !external_; }
    /// Texture coordinates of a pixel position (x right, y down from the top left of the picture).
    glm::vec2 Uv(glm::vec2 pixel) const;

    /// Finds room for `w` x `h` pixels on a page; the top-left corner, or nullopt when it is full.
    std::optional<glm::ivec2> Allocate(int w, int h);
    /// Copies straight-alpha pixels onto a page at (x, y), premultiplying them, and makes the `padding`
    /// pixels around them transparent. Once the page is on the graphics card, that needs a current GL
    /// context.
    void Blit(const eng::Image& src, int x, int y, int padding = 0);
    /// Copies `from`'s pixels in `src` (whole pixels, y down) as they are onto this page at (x, y), and
    /// makes the `padding` pixels around them transparent: the ones around `src` come along when `from`
    /// has them (an atlas page keeps every piece's padding transparent), else they are written. From or
    /// onto a page on the graphics card, that needs a current GL context.
    void Copy(const UiTexture& from, Rect src, int x, int y, int padding = 0);
    /// The page's pixels in memory: empty once it is on the graphics card.
    const eng::Image& pixels() const { return pixels_; }
    bool uploaded() const { return uploaded_ != nullptr; }

    /// The GL texture name, uploading pending changes first. Needs a current GL context.
    std::uint32_t Prepare();

  private:
    void MarkDirty(int top, int bottom);
    /// Makes the ring `padding` pixels wide around `w` x `h` at (x, y) transparent on a page on the
    /// graphics card (a page in memory starts transparent and each piece has room of its own).
    void ClearRing(int x, int y, int w, int h, int padding);
    /// Whether the page lives on the graphics card alone.
    bool onCard() const { return uploaded_ && pixels_.empty(); }

    struct Shelf {
        int y, height, x;
    };
    int width_, height_;
    bool bottomUp_ = false;
    bool premultiplied_ = true;
    std::shared_ptr<Texture> external_;
    std::shared_ptr<Texture> uploaded_;
    eng::Image pixels_;
    std::vector<Shelf> shelves_;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows [top, bottom) changed since the last upload
};

class UiAtlas {
  public:
    explicit UiAtlas(int pageSize = 1024);

    struct Slot {
        std::shared_ptr<UiTexture> page;
        Rect pixels;  // x right, y down from the page's top left
    };
    /// Copies a straight-alpha picture onto a page, with `padding` transparent pixels around it so that
    /// filtering never picks up a neighbour. A large picture (a sixteenth of a page or more, or over half
    /// its side) gets a page of its own, so that backdrops don't crowd the small pieces that are drawn
    /// together onto other pages.
    Slot Place(const eng::Image& image, int padding = 2);
    /// A small white block, for quads of a plain colour.
    const Slot& white() const { return white_; }
    /// The shared pages (pictures with a texture of their own are not counted).
    std::size_t pageCount() const { return pages_.size(); }
    int pageSize() const { return pageSize_; }
    /// The side of the pages opened from now on: a larger screen's pieces are larger, and one page should
    /// still hold a screen's worth of them. Larger pages make the open ones crowded, so that the next
    /// repack moves what they hold onto one of the new size.
    void SetPageSize(int side) {
        if (side > pageSize_) settledPages_ = 0;
        pageSize_ = side;
    }

    /// Counts drawn frames, so that what was drawn lately can be told from what was not.
    void BeginFrame() { ++frame_; }
    unsigned frame() const { return frame_; }
    /// The atlas frame of the last repack (0 before the first).
    unsigned repackFrame() const { return repackFrame_; }

    /// A piece on a shared page, by the fields that say where it is: a repack rewrites them.
    struct Resident {
        std::shared_ptr<UiTexture>* page;
        Rect* pixels;
        int padding;
        unsigned lastUse = 0;  // the atlas frame it was last drawn in: what the screen shows now goes first
    };
    /// Whether `page` is one of the shared pages.
    bool Shares(const std::shared_ptr<UiTexture>& page) const;
    /// Moves a piece off its shared page onto a texture of its own (kept in memory, uploaded when drawn);
    /// false when it is on no shared page.
    bool Evict(std::shared_ptr<UiTexture>& page, Rect& pixels);
    /// Moves a piece from a texture of its own back onto a shared page.
    void Readmit(std::shared_ptr<UiTexture>& page, Rect& pixels, int padding);
    /// True once small pieces have spilled onto more shared pages than the last repack needed, or when
    /// that repack needed more than one and half a minute has gone by since (what was shown then may be
    /// gone by now).
    bool crowded() const {
        return pages_.size() > settledPages_ || (pages_.size() > 1 && frame_ - repackFrame_ > kRetryFrames);
    }
    /// Moves `residents` (and the white block) onto fresh shared pages, what was drawn in the last frame
    /// first (so the screen as it is draws from one page), tallest first, then the rest an old page at a
    /// time, letting each old page go once it is emptied: whatever is not among the residents keeps
    /// drawing from the old page it holds. Residents
    /// on no old shared page, and repeats, stay where they are. Once a page has been drawn, the fresh
    /// pages are made on the graphics card and filled there, so that needs a current GL context.
    void Repack(const std::vector<Resident>& residents);

  private:
    /// Room for `w` x `h` on a shared page, opening a new page when none has it.
    std::pair<std::shared_ptr<UiTexture>, glm::ivec2> Allocate(int w, int h);
    /// A fresh shared page: on the graphics card once any page has been drawn.
    std::shared_ptr<UiTexture> OpenPage();

    int pageSize_;
    std::vector<std::shared_ptr<UiTexture>> pages_;
    static constexpr unsigned kRetryFrames = 1800;
    std::size_t settledPages_ = 1;
    bool onCard_ = false;  // a page has been drawn: there is a GL context, and new pages are made there
    unsigned frame_ = 0, repackFrame_ = 0;
    Slot white_;
};

}  // namespace eng::ui
