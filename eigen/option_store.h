#pragma once
// The option store: integer option values grouped by product ("MATH", "STAT") and chapter, each
// option with a fixed number of values, held as a current copy (get and put) and a default copy.
// "MATH" chapter 2 option 1 holds the extra rows of the eigensystem work matrices (values 3 and 4,
// which DEVCRG sets from values 1 and 2 for the duration of its call).

#include <cstdint>
#include <span>
#include <string_view>

namespace eigen {

inline constexpr int32_t IUMAG_GET = 1;
inline constexpr int32_t IUMAG_PUT = 2;

// IUMAG(PRODNM, ICHP, IACT, NUMOPT, IOPTS, IVALS): get (IACT 1) appends to IVALS the values of the
// options named in IOPTS(1..NUMOPT), one option after another (a negative number -k gives the
// defaults of option k); put (IACT 2) takes them from IVALS (-k restores the defaults of option k).
void IUMAG(std::string_view prodnm, int32_t ichp, int32_t iact, int32_t numopt,
           std::span<const int32_t> iopts, std::span<int32_t> ivals);

}  // namespace eigen
