#include "engine/render/Texture.h"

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
    if (filter == Filter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

Texture::~Texture() {
    GLuint name = name_;
    if (name) glDeleteTextures(1, &name);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& img, Filter filter, Wrap wrap) {
    if (img.empty()) return nullptr;
    return std::make_shared<Texture>(img.width, img.height, img.pixels.data(), filter, wrap);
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
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    // Row 0 of the texture is the framebuffer's row 0: the region reads as it is stored.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
}

}  // namespace eng
