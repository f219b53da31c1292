#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <string_view>

#include "engine/storage/AtomicFile.h"

namespace eng {
namespace {

std::optional<Image> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    // Rasterised SVG already comes as RGBA bytes: its rows are copied as they are, once, without a
    // converted surface in between (a full-screen picture's copy and conversion cost a fifth of drawing it).
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return std::nullopt;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(img.width) * 4;
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels);
    if (static_cast<std::size_t>(rgba->pitch) == row) {
        img.pixels.assign(from, from + row * img.height);
    } else {
        img.pixels.reserve(row * img.height);
        for (int y = 0; y < img.height; ++y) {
            const std::uint8_t* line = from + static_cast<std::size_t>(y) * rgba->pitch;
            img.pixels.insert(img.pixels.end(), line, line + row);
        }
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace

Image Image::Blank(int w, int h, std::uint32_t rgba) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<std::size_t>(w) * h * 4);  // cleared: a clear picture needs no more
    if (rgba == 0) return img;
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    std::uint32_t word = 0;
    std::memcpy(&word, px, 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) std::memcpy(&img.pixels[i], &word, 4);
    return img;
}

std::optional<Image> Image::Load(const std::filesystem::path& file) {
    return FromSurface(IMG_Load(file.string().c_str()));
}

std::optional<Image> Image::FromSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return FromSurface(s);
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (empty()) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                        height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return out;
    SDL_RWops* rw = SDL_AllocRW();
    // Grow a memory buffer through a tiny custom stream.
    rw->hidden.unknown.data1 = &out;
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const std::uint8_t*>(p);
        v->insert(v->end(), b, b + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    SDL_FreeSurface(s);
    return out;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    const auto bytes = EncodePng();
    if (bytes.empty()) {
        spdlog::error("Could not encode {} as PNG", file.string());
        return false;
    }
    // A reader never sees half a picture, and a failed write keeps the old one.
    return AtomicFile::Write(file,
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::memcpy(tmp.data(), at(0, y), row);
        std::memcpy(at(0, y), at(0, height - 1 - y), row);
        std::memcpy(at(0, height - 1 - y), tmp.data(), row);
    }
}

}  // namespace eng
