// SPDX-License-Identifier: GPL-2.0-or-later
// A PNG file of one colour and any size, written without holding its pixels:
// a picture of 16384 x 16384 pixels compresses to some 30 KB, so tests make
// it in a temporary folder instead of keeping it in the source tree.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vallorn::testsupport {

// Writes a palette PNG of one bit per pixel whose every pixel is (r, g, b).
// Throws std::runtime_error when the file cannot be written.
void writeOneColourPng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                       std::uint8_t r, std::uint8_t g, std::uint8_t b);

} // namespace vallorn::testsupport
