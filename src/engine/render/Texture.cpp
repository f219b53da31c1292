#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

#include "engine/render/Gl.h"

namespace eng {

Texture::Texture(int width, int height, const std::uint8_t* rgba, Filter filter, Wrap wrap)
    : Texture(width, height, rgba, filter, wrap, nullptr) {}

Texture::Texture(int width, int height, const std::uint8_t* rgba, Filter filter, Wrap wrap,
                 const std::vector<Image>* levels)
    : width_(width), height_(height), filter_(filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    name_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint min = filter == Filter::Nearest  ? GL_NEAREST
                      : filter == Filter::Linear ? GL_LINEAR
                                                 : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR);
    const GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    // The smaller levels are averaged here rather than by the driver, which on a software renderer draws
    // each level and waits for the drawing.
    if (filter != Filter::Mipmapped) return;
    if (levels)
        UploadMipLevels(*levels);
    else
        UploadMipLevels(width, height, rgba);
}

void Texture::UploadMipLevels(int width, int height, const std::uint8_t* rgba) {
    if (!rgba) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // Level 1 is averaged straight from the caller's pixels, so a large picture is never held twice.
    const std::uint8_t* source = rgba;
    Image above;
    for (int n = 1; width > 1 || height > 1; ++n) {
        Image level = Image::HalfSize(source, width, height);
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels.data());
        above = std::move(level);
        source = above.pixels.data();
        width = above.width;
        height = above.height;
    }
}

void Texture::UploadMipLevels(const std::vector<Image>& levels) {
    for (std::size_t n = 0; n < levels.size(); ++n)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(n + 1), GL_RGBA8, levels[n].width, levels[n].height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, levels[n].pixels.data());
}

Texture::~Texture() {
    GLuint fbo = readFramebuffer_;
    if (fbo) glDeleteFramebuffers(1, &fbo);
    GLuint name = name_;
    if (name) glDeleteTextures(1, &name);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& img, Filter filter, Wrap wrap) {
    if (img.empty()) return nullptr;
    return std::make_shared<Texture>(img.width, img.height, img.pixels.data(), filter, wrap);
}

std::shared_ptr<Texture> Texture::FromLevels(const Image& base, const std::vector<Image>& levels, Wrap wrap) {
    if (base.empty()) return nullptr;
    // Each level must halve the one above down to 1 x 1, or the texture would not be complete.
    bool follow = !levels.empty();
    int w = base.width, h = base.height;
    for (const Image& level : levels) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        follow = follow && level.width == w && level.height == h &&
                 level.pixels.size() == static_cast<std::size_t>(w) * h * 4;
    }
    follow = follow && w == 1 && h == 1;
    // make_shared cannot reach the private constructor.
    return std::shared_ptr<Texture>(new Texture(base.width, base.height, base.pixels.data(),
                                                Filter::Mipmapped, wrap, follow ? &levels : nullptr));
}

void Texture::CopyFrom(const Texture& from, int sx, int sy, int w, int h, int x, int y) {
    if (&from == this || w <= 0 || h <= 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    from.BindForReading();
    glBindTexture(GL_TEXTURE_2D, name_);
    // Both textures keep row 0 as the framebuffer's row 0, so the region copies as it is stored.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, sx, sy, w, h);
    if (filter_ == Filter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void Texture::Update(int x, int y, int w, int h, const std::uint8_t* rgba, int rowLength) {
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (filter_ == Filter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Read(int x, int y, int w, int h, std::uint8_t* rgba, int rowLength) const {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    BindForReading();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    // Row 0 of the texture is the framebuffer's row 0: the region reads as it is stored.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void Texture::BindForReading() const {
    // Made once and kept with the texture: a repack reads thousands of pieces from a few pages, and a
    // framebuffer made and checked for each of them costs more than the copy.
    if (!readFramebuffer_) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        readFramebuffer_ = fbo;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
}

}  // namespace eng
