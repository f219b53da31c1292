#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

#include "engine/render/Gl.h"

namespace eng {

Texture::Texture(int width, int height, const std::uint8_t* rgba, Filter filter, Wrap wrap)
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
    if (filter == Filter::Mipmapped) UploadMipLevels(width, height, rgba);
}

void Texture::UploadMipLevels(int width, int height, const std::uint8_t* rgba) {
    if (!rgba) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // Level 1 is averaged straight from the caller's pixels, so a large picture is never held twice.
    const std::uint8_t* source = rgba;
    std::vector<std::uint8_t> above, level;
    for (int n = 1; width > 1 || height > 1; ++n) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        level.assign(static_cast<std::size_t>(w) * h * 4, 0);
        // Each texel averages the 2 x 2 block beneath it (a row or column when that side is already 1).
        for (int y = 0; y < h; ++y) {
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < w; ++x) {
                const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                const std::uint8_t* a = source + (static_cast<std::size_t>(y0) * width + x0) * 4;
                const std::uint8_t* b = source + (static_cast<std::size_t>(y0) * width + x1) * 4;
                const std::uint8_t* c = source + (static_cast<std::size_t>(y1) * width + x0) * 4;
                const std::uint8_t* d = source + (static_cast<std::size_t>(y1) * width + x1) * 4;
                std::uint8_t* out = &level[(static_cast<std::size_t>(y) * w + x) * 4];
                for (int k = 0; k < 4; ++k)
                    out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above.swap(level);
        source = above.data();
        width = w;
        height = h;
    }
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
