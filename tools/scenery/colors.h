#pragma once

#include <array>
#include <cstdint>

// The colours that the whole scenery has in common.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kCream = 0xFFF6EEDA;
constexpr uint32_t kRed = 0xFFD6382F;
constexpr uint32_t kYellow = 0xFFF7C433;
constexpr uint32_t kBlue = 0xFF2C6FC4;
constexpr uint32_t kNavy = 0xFF1D3260;
constexpr uint32_t kRacingGreen = 0xFF1C6B47;
constexpr uint32_t kCharcoal = 0xFF2B2E35;
constexpr uint32_t kSteel = 0xFFAEB6BE;
constexpr uint32_t kStone = 0xFFB5AE9F;
constexpr uint32_t kSlate = 0xFF566178;
constexpr uint32_t kTimber = 0xFF7A5638;
constexpr uint32_t kGlass = 0xFF46688A;
// The clear sky at the horizon, which whatever is far away fades to.
constexpr uint32_t kHaze = 0xFFC9DFEF;

constexpr std::array<uint32_t, 7> kFestiveColors = {kRed,       kYellow,    kBlue,     0xFFF0852D,
                                                    0xFF2FA79B, 0xFFE5679B, 0xFF8A5BC2};
