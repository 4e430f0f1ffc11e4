// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows application icon as tevrani-make-ico draws it: the .ico format that the resource
// compiler and Windows expect (one 32 x 32 image, 4 bits a pixel, the standard 16-colour palette,
// an AND mask), and the cube in it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>


namespace {

std::vector<std::uint8_t> ReadIcon()
{
    std::ifstream file(TEVRANI_WINDOWS_ICON, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b.at(at) | b.at(at + 1) << 8;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

constexpr std::size_t kImage = 22;                  // after ICONDIR and its one entry
constexpr std::size_t kPalette = kImage + 40;       // after BITMAPINFOHEADER
constexpr std::size_t kXor = kPalette + 16 * 4;
constexpr std::size_t kAnd = kXor + 32 * 32 / 2;
constexpr std::size_t kEnd = kAnd + 32 * 32 / 8;

// Rows are stored bottom row first; y counts from the top here.
int PaletteIndex(const std::vector<std::uint8_t>& b, int x, int y)
{
    const std::uint8_t byte = b.at(kXor + (31 - y) * 16 + x / 2);
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

bool Transparent(const std::vector<std::uint8_t>& b, int x, int y)
{
    return (b.at(kAnd + (31 - y) * 4 + x / 8) >> (7 - x % 8) & 1) != 0;
}

std::uint32_t Rgb(const std::vector<std::uint8_t>& b, int index)
{
    const std::size_t at = kPalette + 4 * index; // RGBQUAD: blue, green, red, reserved
    return b.at(at + 2) << 16 | b.at(at + 1) << 8 | b.at(at);
}

TEST(WindowsIcon, IsOne32x32ImageOf16ColoursWithAMask)
{
    const auto ico = ReadIcon();
    ASSERT_EQ(ico.size(), kEnd);
    // ICONDIR: reserved, type icon, one image.
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u);
    EXPECT_EQ(U16(ico, 4), 1u);
    // ICONDIRENTRY: 32 x 32, 16 colours, 1 plane, 4 bits a pixel, size and offset of the image.
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16);
    EXPECT_EQ(ico[9], 0);
    EXPECT_EQ(U16(ico, 10), 1u);
    EXPECT_EQ(U16(ico, 12), 4u);
    EXPECT_EQ(U32(ico, 14), kEnd - kImage);
    EXPECT_EQ(U32(ico, 18), kImage);
    // BITMAPINFOHEADER: twice the height (XOR image and AND mask), 4 bits a pixel, uncompressed.
    EXPECT_EQ(U32(ico, kImage), 40u);
    EXPECT_EQ(U32(ico, kImage + 4), 32u);
    EXPECT_EQ(U32(ico, kImage + 8), 64u);
    EXPECT_EQ(U16(ico, kImage + 12), 1u);
    EXPECT_EQ(U16(ico, kImage + 14), 4u);
    EXPECT_EQ(U32(ico, kImage + 16), 0u);
}

TEST(WindowsIcon, UsesTheStandard16ColourPalette)
{
    constexpr std::array<std::uint32_t, 16> kStandard = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    const auto ico = ReadIcon();
    ASSERT_EQ(ico.size(), kEnd);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Rgb(ico, i), kStandard[i]) << "palette entry " << i;
}

// The cube: faces yellow (top), blue (left), red (right), each edged darker; the rest transparent.
TEST(WindowsIcon, ShowsTheCube)
{
    constexpr std::uint32_t kYellow = 0xFFFF00, kOlive = 0x808000, kBlue = 0x0000FF,
                            kNavy = 0x000080, kRed = 0xFF0000, kMaroon = 0x800000;
    const auto ico = ReadIcon();
    ASSERT_EQ(ico.size(), kEnd);

    const struct {
        const char* description;
        int x, y;
        std::uint32_t rgb;
    } kPoints[] = {
        {"top face", 16, 8, kYellow},
        {"left face", 9, 19, kBlue},
        {"right face", 22, 19, kRed},
        {"top corner, edge of the top face", 16, 2, kOlive},
        {"outer side, edge of the left face", 2, 16, kNavy},
        {"outer side, edge of the right face", 29, 16, kMaroon},
    };
    for (const auto& p : kPoints) {
        EXPECT_FALSE(Transparent(ico, p.x, p.y)) << p.description;
        EXPECT_EQ(Rgb(ico, PaletteIndex(ico, p.x, p.y)), p.rgb) << p.description;
    }

    // Outside the cube the mask shows the background, over black pixels; inside it only the six
    // face and edge colours appear, and the cube covers a good part of the square.
    const std::set<std::uint32_t> cubeColours = {kYellow, kOlive, kBlue, kNavy, kRed, kMaroon};
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (Transparent(ico, x, y)) {
                EXPECT_EQ(PaletteIndex(ico, x, y), 0) << "transparent pixel " << x << "," << y;
            } else {
                ++opaque;
                EXPECT_TRUE(cubeColours.count(Rgb(ico, PaletteIndex(ico, x, y))))
                    << "pixel " << x << "," << y;
            }
        }
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(Transparent(ico, x, y)) << "corner " << x << "," << y;
    EXPECT_GT(opaque, 32 * 32 / 2);
}

} // namespace
