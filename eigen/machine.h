#pragma once
// Machine constants and units of the library: DMACH (IEEE double constants 1..8), IMACH (integer
// and floating-point format constants 1..12), UMACH (the input, output and error-message units) and
// ACHAR (a character from its code).

#include <cstdint>
#include <string>

namespace eigen {

// 1 smallest positive normalised, 2 largest finite, 3 2^-53, 4 2^-52, 5 log10 2, 6 quiet NaN,
// 7 +infinity, 8 -infinity. Any other N is a terminal error.
double DMACH(int32_t n);

// 1..12 as the table of the integer and floating-point formats; any other N prints its message on
// the output unit and stops the program.
int32_t IMACH(int32_t n);

// n = 1, 2, 3: nunit := the input, output, error-message unit; n = -1, -2, -3: that unit := nunit.
// Any other n prints its message on the error-message unit and stops the program.
void UMACH(int32_t n, int32_t& nunit);

// The character with code i (its low eight bits); a negative code is a terminal error.
std::string ACHAR(int32_t i);

}  // namespace eigen
