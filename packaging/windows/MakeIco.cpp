// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-make-ico: draws the Windows application icon of Test Tevrani and writes it as an .ico
// file: one image of 32 x 32 pixels in 16 colours (4 bits per pixel, the standard 16-colour
// palette) with its AND transparency mask.
//
//   tevrani-make-ico OUTPUT.ico
//
// The picture is the cube of packaging/icons/tevrani.svg at half its size, seen from above one
// corner: top face yellow, left face blue, right face red, each face edged in a darker shade of
// its colour; everything else is transparent. Exit codes: 0 written; 1 the file could not be
// written; 2 wrong arguments.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

// The standard 16-colour palette of Windows, in its usual order, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

struct TPoint {
    double x, y;
};

struct TFace {
    std::array<TPoint, 4> corners; // clockwise on screen (y grows downwards)
    std::uint8_t fill;             // palette index of the face
    std::uint8_t edge;             // palette index of its darker edge
};

// The faces of packaging/icons/tevrani.svg (a 64 x 64 drawing) scaled to 32 x 32.
constexpr std::array<TFace, 3> kFaces = {{
    {{{{16, 2.5}, {29, 9.25}, {16, 16}, {3, 9.25}}}, 11, 3},    // top: yellow, olive edge
    {{{{3, 9.25}, {16, 16}, {16, 29.5}, {3, 22.75}}}, 12, 4},   // left: blue, navy edge
    {{{{16, 16}, {29, 9.25}, {29, 22.75}, {16, 29.5}}}, 9, 1},  // right: red, maroon edge
}};

// Half the width of the edge line, in pixels.
constexpr double kHalfEdge = 0.75;

// Signed distance of p from a convex face: negative inside, the largest distance from the lines
// of its sides (exact inside, close enough just outside).
double SignedDistance(const TFace& face, TPoint p)
{
    double distance = -1e9;
    for (std::size_t i = 0; i < face.corners.size(); ++i) {
        const TPoint a = face.corners[i];
        const TPoint b = face.corners[(i + 1) % face.corners.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Outward normal of a clockwise polygon in screen coordinates: (dy, -dx).
        distance = std::max(distance, ((p.x - a.x) * dy - (p.y - a.y) * dx) / length);
    }
    return distance;
}

// The palette index of each pixel, or -1 where the icon is transparent; row 0 is the top.
std::array<std::array<int, kSize>, kSize> Draw()
{
    std::array<std::array<int, kSize>, kSize> pixels{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const TPoint centre{x + 0.5, y + 0.5};
            const TFace* nearest = nullptr;
            double nearestDistance = 1e9;
            for (const TFace& face : kFaces) {
                const double d = SignedDistance(face, centre);
                if (d < nearestDistance) {
                    nearestDistance = d;
                    nearest = &face;
                }
            }
            if (nearestDistance > kHalfEdge)
                pixels[y][x] = -1;
            else
                pixels[y][x] = nearestDistance > -kHalfEdge ? nearest->edge : nearest->fill;
        }
    }
    return pixels;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

std::vector<std::uint8_t> IcoFile()
{
    const auto pixels = Draw();
    constexpr std::uint32_t kHeaderSize = 40;
    constexpr std::uint32_t kPaletteSize = 16 * 4;
    constexpr std::uint32_t kXorSize = kSize * kSize / 2;      // 4 bits a pixel, rows of 16 bytes
    constexpr std::uint32_t kAndSize = kSize * kSize / 8;      // 1 bit a pixel, rows of 4 bytes
    constexpr std::uint32_t kImageSize = kHeaderSize + kPaletteSize + kXorSize + kAndSize;
    constexpr std::uint32_t kImageOffset = 6 + 16;

    std::vector<std::uint8_t> out;
    // ICONDIR: reserved, type 1 (icon), one image.
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, 1);
    // ICONDIRENTRY: width, height, colours, reserved, planes, bits a pixel, size, offset.
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(16);
    out.push_back(0);
    PutU16(out, 1);
    PutU16(out, 4);
    PutU32(out, kImageSize);
    PutU32(out, kImageOffset);
    // BITMAPINFOHEADER: the height counts the XOR and the AND bitmap together.
    PutU32(out, kHeaderSize);
    PutU32(out, kSize);
    PutU32(out, kSize * 2);
    PutU16(out, 1);
    PutU16(out, 4);
    PutU32(out, 0); // BI_RGB
    PutU32(out, kXorSize + kAndSize);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 16);
    PutU32(out, 0);
    for (const std::uint32_t rgb : kPalette) { // RGBQUAD: blue, green, red, reserved
        out.push_back(static_cast<std::uint8_t>(rgb & 0xFF));
        out.push_back(static_cast<std::uint8_t>((rgb >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((rgb >> 16) & 0xFF));
        out.push_back(0);
    }
    // The XOR bitmap, bottom row first, two pixels a byte (high nibble first); transparent
    // pixels are black, so that the AND mask alone shows the background through them.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 2) {
            const int left = std::max(pixels[y][x], 0);
            const int right = std::max(pixels[y][x + 1], 0);
            out.push_back(static_cast<std::uint8_t>(left << 4 | right));
        }
    }
    // The AND mask, bottom row first, a set bit for each transparent pixel (the most significant
    // bit is the leftmost pixel); 32 pixels fill a row of 4 bytes, already a multiple of 4.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 8) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (pixels[y][x + bit] < 0)
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            out.push_back(bits);
        }
    }
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: tevrani-make-ico OUTPUT.ico\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes = IcoFile();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "tevrani-make-ico: " << argv[1] << ": cannot write the file\n";
        return 1;
    }
    return 0;
}
