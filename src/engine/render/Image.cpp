/*
 * Turns picture files, SVG text and raw bytes into tightly packed RGBA pictures, and pictures into
 * PNG bytes and mipmap levels. Both decoders hand their SDL surface to one helper that settles
 * byte order and row padding, so the other methods can find a pixel from the width alone. Saving
 * encodes the whole PNG in memory first and touches the file only when that gave bytes.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/storage/AtomicFile.h"

namespace eng {
namespace {

// Takes over `loaded` and frees it on every path. Null, which SDL_image returns when decoding
// fails, becomes nullopt.
std::optional<Image> FromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    // Rasterised SVG already comes as RGBA bytes: its rows are copied as they are, once, without a
    // converted surface in between (a full-screen picture's copy and conversion cost a fifth of drawing it).
    SDL_Surface* rgba = loaded;
    // SDL names this format by its packed 32-bit value; on a little-endian machine the bytes lie
    // in memory as R, G, B, A.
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
        // The surface may pad its rows: at width 5 and a pitch of 32, each row has 20 bytes of
        // pixels, and copying row by row leaves out the other 12.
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
    // The colour reads as 0xRRGGBBAA: 0xFF8000FF becomes the bytes 255, 128, 0, 255.
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    // Packing the four bytes with memcpy keeps them in memory order whatever the machine's
    // endianness, and each pixel is then filled with a single copy.
    std::uint32_t word = 0;
    std::memcpy(&word, px, 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) std::memcpy(&img.pixels[i], &word, 4);
    return img;
}

std::optional<Image> Image::Load(const std::filesystem::path& file) {
    return FromSurface(IMG_Load(file.string().c_str()));
}

std::optional<Image> Image::FromSvg(const std::string& svg, int width, int height) {
    // The stream reads straight from `svg` without copying it, and the sized loader leaves it
    // open, so it is closed here once the surface is drawn.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return FromSurface(s);
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (empty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is also null when `png` could not be made, so one test covers both; destroying a null
    // struct does nothing.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports a failure by jumping back here; nothing below owns anything but `out`.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    // libpng passes each piece of output to this callback, which finds `out` again through the io
    // pointer and appends to it. No flush function is needed for memory.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + size);
        },
        nullptr);
    // A win's photo is a full-screen picture: the fastest deflate level with each row told from the one
    // above encodes it several times faster than the default settings, for files about a third larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    const auto bytes = EncodePng();
    // An empty picture also encodes to no bytes, so saving one fails here before the old file is
    // touched.
    if (bytes.empty()) {
        spdlog::error("Could not encode {} as PNG", file.string());
        return false;
    }
    // A reader never sees half a picture, and a failed write keeps the old one.
    return AtomicFile::Write(file,
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Image Image::HalfSize(const std::uint8_t* rgba, int width, int height) {
    Image level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    const int w = level.width, h = level.height;
    level.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The clamp only matters once the height is 1: both rows are then row 0, which counts
        // twice. With an odd height such as 5, the level has 2 rows, made from rows 0 to 3, and
        // the last row is dropped. Columns work the same way.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* a = rgba + (static_cast<std::size_t>(y0) * width + x0) * 4;
            const std::uint8_t* b = rgba + (static_cast<std::size_t>(y0) * width + x1) * 4;
            const std::uint8_t* c = rgba + (static_cast<std::size_t>(y1) * width + x0) * 4;
            const std::uint8_t* d = rgba + (static_cast<std::size_t>(y1) * width + x1) * 4;
            std::uint8_t* out = level.at(x, y);
            // Adding 2 before dividing rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, not 1.
            // The sum is an int, so four bytes cannot overflow it.
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return level;
}

std::vector<Image> Image::MipLevels() const {
    std::vector<Image> levels;
    if (empty()) return levels;
    // An 8 x 2 picture gives 4 x 1, 2 x 1 and 1 x 1; a 1 x 1 picture gives none. `above` is set
    // anew after each push_back, since growing the vector may move its elements.
    for (const Image* above = this; above->width > 1 || above->height > 1; above = &levels.back())
        levels.push_back(HalfSize(above->pixels.data(), above->width, above->height));
    return levels;
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Rows are swapped in pairs from the outside in, so the middle row of an odd height stays put.
    for (int y = 0; y < height / 2; ++y) {
        std::memcpy(tmp.data(), at(0, y), row);
        std::memcpy(at(0, y), at(0, height - 1 - y), row);
        std::memcpy(at(0, height - 1 - y), tmp.data(), row);
    }
}

}  // namespace eng
