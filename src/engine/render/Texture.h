#pragma once
// Texture: an image on the graphics card. Main thread, with a current GL context. Shared by the 3D
// renderer and the UI. Holds the GL name as a plain integer so that no GL type leaks into headers.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

class Texture {
  public:
    enum class Filter { Linear, Nearest, Mipmapped };
    enum class Wrap { Clamp, Repeat };

    /// `rgba` null: the pixels are left as the driver gives them.
    Texture(int width, int height, const std::uint8_t* rgba, Filter filter = Filter::Linear,
            Wrap wrap = Wrap::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(const Image& img, Filter filter = Filter::Linear,
                                              Wrap wrap = Wrap::Clamp);
    /// A mipmapped texture of `base` whose smaller levels were made beforehand (Image::MipLevels, on any
    /// thread), so that none is averaged here; null when `base` is empty. Levels that do not follow from
    /// `base` are averaged again.
    static std::shared_ptr<Texture> FromLevels(const Image& base, const std::vector<Image>& levels,
                                               Wrap wrap = Wrap::Clamp);
    /// Replaces a region (x, y from the top-left) with RGBA pixels; `rowLength`: pixels from one row of
    /// `rgba` to the next, when it is more than `w`.
    void Update(int x, int y, int w, int h, const std::uint8_t* rgba, int rowLength = 0);
    /// Reads a region (x, y from the top-left) back as RGBA pixels into `rgba`, rows `rowLength` pixels
    /// apart (`w` when 0). The framebuffer bindings are kept.
    void Read(int x, int y, int w, int h, std::uint8_t* rgba, int rowLength = 0) const;
    /// Copies `w` x `h` pixels of `from` at (`sx`, `sy`) to (`x`, `y`) here, on the graphics card (both
    /// from the top-left; not onto itself). The framebuffer bindings are kept.
    void CopyFrom(const Texture& from, int sx, int sy, int w, int h, int x, int y);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t glName() const { return name_; }

  private:
    Texture(int width, int height, const std::uint8_t* rgba, Filter filter, Wrap wrap,
            const std::vector<Image>* levels);
    /// Levels 1 and up of the bound texture, each the average of the one above.
    static void UploadMipLevels(int width, int height, const std::uint8_t* rgba);
    /// Levels 1 and up of the bound texture, as given.
    static void UploadMipLevels(const std::vector<Image>& levels);
    /// Binds, as GL_READ_FRAMEBUFFER, a framebuffer showing this texture's level 0.
    void BindForReading() const;
    int width_, height_;
    std::uint32_t name_ = 0;
    mutable std::uint32_t readFramebuffer_ = 0;
    Filter filter_;
};

}  // namespace eng
