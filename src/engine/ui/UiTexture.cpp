/*
 * Packs images as premultiplied pieces onto texture pages and moves those pieces between pages. A
 * page starts either as pixels in memory or directly on the graphics card; Prepare uploads the
 * first kind and drops its memory copy, after which writes and copies go straight to the card.
 * Pages that wrap an outside texture take no part in this: Allocate, Blit and Copy turn them away.
 * The atlas fills shared pages shelf by shelf and gives large pieces a page of their own. Evict,
 * Readmit and Repack rewrite the holder's page pointer and rectangle in place, so texture
 * coordinates worked out before such a move no longer hold.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace eng::ui {

UiTexture::UiTexture(int width, int height)
    : width_(width), height_(height), pixels_(eng::Image::Blank(width, height, 0)) {}

std::shared_ptr<UiTexture> UiTexture::OnCard(int width, int height) {
    // Built at zero size so that no pixel memory is set aside; the real size is filled in
    // afterwards.
    auto page = std::make_shared<UiTexture>(0, 0);
    page->width_ = width;
    page->height_ = height;
    // Left as the driver gives it: clearing a whole page costs a large upload in the frame that opens it.
    page->uploaded_ = std::make_shared<Texture>(width, height, nullptr);
    return page;
}

UiTexture::UiTexture(std::shared_ptr<Texture> texture, bool bottomUp, bool premultiplied)
    : width_(texture ? texture->width() : 1),
      height_(texture ? texture->height() : 1),
      bottomUp_(bottomUp),
      premultiplied_(premultiplied),
      external_(std::move(texture)) {}

// Maps a pixel place, y down, to texture coordinates. With bottomUp_ the rows are stored the other
// way round, so y = 0 gives v = 1.
glm::vec2 UiTexture::Uv(glm::vec2 pixel) const {
    const glm::vec2 t = pixel / glm::vec2(width_, height_);
    return {t.x, bottomUp_ ? 1.0f - t.y : t.y};
}

// Space is handed out once and never given back, so a page only fills up; the atlas regains room
// by repacking onto new pages. Returns nullopt when the piece does not fit.
std::optional<glm::ivec2> UiTexture::Allocate(int w, int h) {
    if (external_ || w > width_ || h > height_) return std::nullopt;
    // Shelf packing: the lowest shelf that is tall enough but not much taller, else a new shelf.
    Shelf* best = nullptr;
    // A shelf may be taller than the piece by a third plus 4 pixels: a piece 30 high accepts
    // shelves from 30 to 44. The limit keeps low pieces from wasting tall shelves.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 3 + 4 && s.x + w <= width_ &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (y + h > height_) return std::nullopt;
        shelves_.push_back({y, h, 0});
        // Taken after the push_back, which may move the shelves in memory.
        best = &shelves_.back();
    }
    const glm::ivec2 at{best->x, best->y};
    best->x += w;
    return at;
}

namespace {

// Straight-alpha rows of `src` (`w` x `h` from column `col`, row `row`) premultiplied into `out`, rows
// `stride` pixels apart.
void Premultiply(const eng::Image& src, int col, int row, int w, int h, std::uint8_t* out, int stride) {
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* s = src.at(col, row + r);
        std::uint8_t* d = out + static_cast<std::size_t>(r) * stride * 4;
        for (int c = 0; c < w; ++c, s += 4, d += 4) {
            const unsigned a = s[3];
            // Adding 127 before dividing rounds to the nearest value: 201 at alpha 128 gives
            // (25728 + 127) / 255 = 101, where plain division would give 100.
            d[0] = static_cast<std::uint8_t>((s[0] * a + 127) / 255);
            d[1] = static_cast<std::uint8_t>((s[1] * a + 127) / 255);
            d[2] = static_cast<std::uint8_t>((s[2] * a + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a);
        }
    }
}

}  // namespace

// Writes the image with its top left corner at (x, y), cut to the page. The padding matters only
// on the card, where a new page holds undefined pixels; a page in memory starts out transparent,
// so its rings need no writing.
void UiTexture::Blit(const eng::Image& src, int x, int y, int padding) {
    if (external_ || src.empty()) return;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + src.width), y1 = std::min(height_, y + src.height);
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;
    if (onCard()) {
        // The piece and its transparent ring go up in one call.
        const int px0 = std::max(0, x0 - padding), py0 = std::max(0, y0 - padding);
        const int pw = std::min(width_, x1 + padding) - px0, ph = std::min(height_, y1 + padding) - py0;
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(pw) * ph * 4, 0);
        // x0 - x and y0 - y skip what was cut off: an image placed at x = -2 is read from its
        // column 2. The output offset leaves the ring's zeros above and to the left.
        Premultiply(src, x0 - x, y0 - y, w, h,
                    rows.data() + (static_cast<std::size_t>(y0 - py0) * pw + (x0 - px0)) * 4, pw);
        uploaded_->Update(px0, py0, pw, ph, rows.data());
        return;
    }
    Premultiply(src, x0 - x, y0 - y, w, h, pixels_.at(x0, y0), width_);
    MarkDirty(y0, y1);
}

// Makes the border around a w x h piece transparent without touching the piece itself, for copies
// that could not bring a ring along. Without it, filtering at the piece's edge could pick up
// undefined pixels.
void UiTexture::ClearRing(int x, int y, int w, int h, int padding) {
    if (padding <= 0 || !onCard()) return;
    const int x0 = std::max(0, x - padding), x1 = std::min(width_, x + w + padding);
    const int y0 = std::max(0, y - padding), y1 = std::min(height_, y + h + padding);
    if (x1 <= x0 || y1 <= y0) return;
    // One buffer serves all four strips, as none is thicker than the padding or longer than the
    // longer side. A 10 x 6 piece with padding 2 gives 14 * 2 * 4 = 112 bytes, just what the 14 x
    // 2 top strip needs.
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(std::max(x1 - x0, y1 - y0)) * padding * 4,
                                          0);
    auto clear = [&](int cx0, int cy0, int cx1, int cy1) {
        if (cx1 > cx0 && cy1 > cy0) uploaded_->Update(cx0, cy0, cx1 - cx0, cy1 - cy0, zeros.data());
    };
    // The top and bottom strips run the full width and include the corners, so the side strips
    // cover only the piece's own rows.
    clear(x0, y0, x1, std::min(y1, y));                                    // above
    clear(x0, std::max(y0, y + h), x1, y1);                                // below
    clear(x0, std::max(y0, y), std::min(x1, x), std::min(y1, y + h));      // left
    clear(std::max(x0, x + w), std::max(y0, y), x1, std::min(y1, y + h));  // right
}

// Moves already premultiplied pixels between any mix of memory and card pages, so no alpha work is
// done here. `src` is rounded to whole pixels.
void UiTexture::Copy(const UiTexture& from, Rect src, int x, int y, int padding) {
    if (external_ || from.external_) return;
    int sx = static_cast<int>(std::lround(src.min.x)), sy = static_cast<int>(std::lround(src.min.y));
    if (padding > 0) {
        const int sw = static_cast<int>(std::lround(src.width())),
                  sh = static_cast<int>(std::lround(src.height()));
        // Checks that the ring lies inside the source page and that the target has room above and
        // to the left. A piece at (0, 0) of its own page, as Evict leaves it, fails this and gets
        // a cleared ring instead.
        if (sx >= padding && sy >= padding && sx + sw + padding <= from.width_ &&
            sy + sh + padding <= from.height_ && x >= padding && y >= padding) {
            // The source's own ring comes along in the same copy.
            Copy(from,
                 Rect::FromPositionSize(glm::vec2(sx - padding, sy - padding),
                                        glm::vec2(sw + 2 * padding, sh + 2 * padding)),
                 x - padding, y - padding);
            return;
        }
        Copy(from, src, x, y);
        ClearRing(x, y, sw, sh, padding);
        return;
    }
    const int w = std::min({static_cast<int>(std::lround(src.width())), from.width_ - sx, width_ - x});
    const int h = std::min({static_cast<int>(std::lround(src.height())), from.height_ - sy, height_ - y});
    // Overhang on the right and bottom was trimmed above, but a negative origin on either side
    // drops the whole copy.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || x < 0 || y < 0) return;
    if (from.onCard()) {
        if (onCard()) {
            uploaded_->CopyFrom(*from.uploaded_, sx, sy, w, h, x, y);
            return;
        }
        // Only the graphics card holds the source: its region is read back.
        from.uploaded_->Read(sx, sy, w, h, pixels_.at(x, y), width_);
        MarkDirty(y, y + h);
        return;
    }
    if (from.pixels_.empty()) return;
    if (onCard()) {
        // The source page's width is passed as the row length, since the piece is a window into
        // wider rows.
        uploaded_->Update(x, y, w, h, from.pixels_.at(sx, sy), from.width_);
        return;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(pixels_.at(x, y + row), from.pixels_.at(sx, sy + row), static_cast<std::size_t>(w) * 4);
    MarkDirty(y, y + h);
}

// Keeps one band of changed rows, top included and bottom excluded; equal ends mean nothing is
// waiting. Rows 10 to 20 followed by 50 to 60 become 10 to 60, unchanged rows between them
// included.
void UiTexture::MarkDirty(int top, int bottom) {
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = top;
        dirtyBottom_ = bottom;
    } else {
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
}

std::uint32_t UiTexture::Prepare() {
    if (external_) return external_->glName();
    if (!uploaded_) {
        uploaded_ = std::make_shared<Texture>(width_, height_, pixels_.pixels.data());
    } else if (dirtyBottom_ > dirtyTop_ && !pixels_.empty()) {
        // Whole rows are contiguous in memory, so the changed band uploads in one call.
        uploaded_->Update(0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_, pixels_.at(0, dirtyTop_));
    }
    // From now on the graphics card holds the page: what is placed on it goes there directly.
    dirtyTop_ = dirtyBottom_ = 0;
    // Frees the memory copy. From here on, copying a piece to a page in memory costs a read back
    // from the card.
    pixels_ = eng::Image{};
    return uploaded_->glName();
}

UiAtlas::UiAtlas(int pageSize) : pageSize_(pageSize) {
    white_ = Place(eng::Image::Blank(4, 4, 0xffffffff), 1);
}

std::shared_ptr<UiTexture> UiAtlas::OpenPage() {
    // Once true this stays true, so every shared page opened after the first upload starts on the
    // card.
    onCard_ = onCard_ || std::any_of(pages_.begin(), pages_.end(), [](auto& p) { return p->uploaded(); });
    if (onCard_) return UiTexture::OnCard(pageSize_, pageSize_);
    return std::make_shared<UiTexture>(pageSize_, pageSize_);
}

std::pair<std::shared_ptr<UiTexture>, glm::ivec2> UiAtlas::Allocate(int w, int h) {
    for (auto& p : pages_)
        if (auto at = p->Allocate(w, h)) return {p, *at};
    auto page = OpenPage();
    pages_.push_back(page);
    return {page, page->Allocate(w, h).value_or(glm::ivec2(0))};
}

UiAtlas::Slot UiAtlas::Place(const eng::Image& image, int padding) {
    const int w = image.width + 2 * padding, h = image.height + 2 * padding;
    std::shared_ptr<UiTexture> page;
    glm::ivec2 at{0};
    // With 1024 pixel pages, a piece is large when a side exceeds 512 or its area reaches 65536:
    // 300 x 220 qualifies by area alone. The area is computed in 64 bits so that big images cannot
    // overflow it.
    const bool large = w > pageSize_ / 2 || h > pageSize_ / 2 ||
                       static_cast<long long>(w) * h >= static_cast<long long>(pageSize_) * pageSize_ / 16;
    if (large) {
        // This page is not added to pages_, so Shares is false for it and Repack leaves it where
        // it is.
        page = std::make_shared<UiTexture>(std::max(w, 1), std::max(h, 1));
        at = page->Allocate(w, h).value_or(glm::ivec2(0));
    } else {
        std::tie(page, at) = Allocate(w, h);
    }
    const glm::ivec2 origin = at + glm::ivec2(padding);
    page->Blit(image, origin.x, origin.y, padding);
    // The rectangle covers the image without its padding; whoever moves the piece later has to
    // supply the padding again.
    return {page, Rect::FromPositionSize(glm::vec2(origin), glm::vec2(image.width, image.height))};
}

bool UiAtlas::Shares(const std::shared_ptr<UiTexture>& page) const {
    return page && std::find(pages_.begin(), pages_.end(), page) != pages_.end();
}

// Moves a piece onto a page of exactly its size, in memory and without a ring. Its old place on
// the shared page stays taken until a repack.
bool UiAtlas::Evict(std::shared_ptr<UiTexture>& page, Rect& pixels) {
    if (!Shares(page)) return false;
    const int w = std::max(1, static_cast<int>(std::lround(pixels.width())));
    const int h = std::max(1, static_cast<int>(std::lround(pixels.height())));
    auto own = std::make_shared<UiTexture>(w, h);
    own->Copy(*page, pixels, 0, 0);
    page = std::move(own);
    pixels = Rect::FromPositionSize(glm::vec2(0), glm::vec2(w, h));
    return true;
}

// The way back from Evict: finds a new place on the shared pages, with room for the ring, and
// points the holder at it.
void UiAtlas::Readmit(std::shared_ptr<UiTexture>& page, Rect& pixels, int padding) {
    if (!page || Shares(page) || !page->isPage()) return;
    const int w = static_cast<int>(std::lround(pixels.width())) + 2 * padding;
    const int h = static_cast<int>(std::lround(pixels.height())) + 2 * padding;
    auto [shared, at] = Allocate(w, h);
    const glm::ivec2 origin = at + glm::ivec2(padding);
    shared->Copy(*page, pixels, origin.x, origin.y, padding);
    page = shared;
    pixels = Rect::FromPositionSize(glm::vec2(origin), pixels.size());
}

void UiAtlas::Repack(const std::vector<Resident>& residents) {
    // Settled before the swap below empties pages_; otherwise OpenPage would find no uploaded page
    // and open new ones in memory.
    onCard_ = onCard_ || std::any_of(pages_.begin(), pages_.end(), [](auto& p) { return p->uploaded(); });
    std::vector<std::shared_ptr<UiTexture>> old;
    old.swap(pages_);
    auto oldIndex = [&](const std::shared_ptr<UiTexture>& p) {
        return static_cast<std::size_t>(std::find(old.begin(), old.end(), p) - old.begin());
    };
    struct Move {
        Resident r;
        std::size_t from;  // index in `old`
        bool now;
    };
    // What the screen shows now first, tallest first, which fills the shelves best (the white block
    // leads whatever its height); then the rest an old page at a time, so that each old page is let go
    // as soon as it has been emptied and the repack never holds all the old and all the new pages at once.
    const unsigned now = frame_ > 0 ? frame_ - 1 : 0;
    std::vector<Move> moving;
    moving.reserve(residents.size() + 1);
    auto add = [&](const Resident& r, bool first) {
        if (!r.page || !r.pixels) return;
        const std::size_t from = oldIndex(*r.page);
        // Pieces that are not on a shared page, such as evicted ones, are left alone.
        if (from == old.size()) return;
        moving.push_back({r, from, first || r.lastUse >= now});
    };
    add({&white_.page, &white_.pixels, 1}, true);
    for (const Resident& r : residents) add(r, false);
    std::vector<std::size_t> order(moving.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting starts at the second entry to keep the white block first. Shown pieces 10 and 40
    // high, an older one on page 1 and another on page 0 come out as 40, 10, page 0's, page 1's.
    std::stable_sort(order.begin() + 1, order.end(), [&](std::size_t a, std::size_t b) {
        const Move &x = moving[a], &y = moving[b];
        if (x.now != y.now) return x.now;
        if (!x.now && x.from != y.from) return x.from < y.from;
        return x.r.pixels->height() > y.r.pixels->height();
    });
    std::vector<std::size_t> left(old.size(), 0);
    // A piece named twice counts twice here and is counted down twice below, so its page is still
    // released at the right moment.
    for (const Move& m : moving) ++left[m.from];
    for (std::size_t i = 0; i < old.size(); ++i)
        if (left[i] == 0) old[i].reset();
    for (std::size_t k : order) {
        const Move& m = moving[k];
        const Resident& r = m.r;
        if (*r.page == old[m.from]) {  // else the same piece, named twice, has moved already
            const int w = static_cast<int>(std::lround(r.pixels->width())) + 2 * r.padding;
            const int h = static_cast<int>(std::lround(r.pixels->height())) + 2 * r.padding;
            auto [page, at] = Allocate(w, h);
            const glm::ivec2 origin = at + glm::ivec2(r.padding);
            // Copied before the holder's pointer and rectangle change, since both still describe
            // the source.
            page->Copy(**r.page, *r.pixels, origin.x, origin.y, r.padding);
            *r.page = page;
            *r.pixels = Rect::FromPositionSize(glm::vec2(origin), r.pixels->size());
        }
        // Emptied: unless something outside the atlas still draws from it, its memory goes now and the
        // pages opened next can take its place.
        if (--left[m.from] == 0) old[m.from].reset();
    }
    settledPages_ = std::max<std::size_t>(1, pages_.size());
    repackFrame_ = frame_;
}

}  // namespace eng::ui
