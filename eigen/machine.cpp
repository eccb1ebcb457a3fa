/*
 * Supplies the library's machine constants and unit numbers. DMACH maps an index to a double built
 * from a fixed bit pattern, IMACH reads an integer from a fixed table, and UMACH reads or replaces
 * three unit numbers held in one record that lasts for the whole program. Bad indices are handled
 * in two ways: DMACH and ACHAR report a terminal error through the error package and return a
 * fallback value, while IMACH and UMACH write their own message and stop the program, holding
 * ERR_LOCK(1) while they write.
 */
#include "eigen/machine.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "eigen/error_package.h"
#include "platform/core/formats.h"
#include "platform/core/program_end.h"

namespace eigen {

namespace {

// Starting unit numbers. UMACH reads them with n = 1, 2, 3 and replaces them with n = -1, -2, -3;
// output and error start on the same unit.
struct Units {
    int32_t input = 5;
    int32_t output = 6;
    int32_t error = 6;
};

// A function-local static, so the record is created on first use and a change made through UMACH
// is seen by every later call.
Units& units() {
    static Units u;
    return u;
}

}  // namespace

double DMACH(int32_t n) {
    switch (n) {
        case 1: return std::bit_cast<double>(0x0010000000000000ULL);
        case 2: return std::bit_cast<double>(0x7FEFFFFFFFFFFFFFULL);
        case 3: return std::bit_cast<double>(0x3CA0000000000000ULL);
        case 4: return std::bit_cast<double>(0x3CB0000000000000ULL);
        case 5: return std::bit_cast<double>(0x3FD34413509F79FFULL);
        case 6: return std::bit_cast<double>(0x7FF8000000000000ULL);
        case 7: return std::bit_cast<double>(0x7FF0000000000000ULL);
        case 8: return std::bit_cast<double>(0xFFF0000000000000ULL);
        default: break;
    }
    E1PSH("DMACH ");
    ERR_STORE_INT(1, n);
    E1MES(ERR_TERMINAL, 5, "The argument must be between 1 and 8 inclusive. N = %(I1)");
    E1POP("DMACH ");
    // After the terminal error is recorded, the caller gets DMACH(6), the quiet NaN, rather than a
    // constant.
    return DMACH(6);
}

int32_t IMACH(int32_t n) {
    static constexpr int32_t kConstants[12] = {32, 4, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
    ERR_LOCK(1);
    if (n >= 1 && n <= 12) {
        ERR_LOCK(0);
        return kConstants[n - 1];
    }
    int32_t out = 0;
    // IMACH's message goes to the current output unit, fetched through UMACH, while UMACH's own
    // message goes to the error-message unit.
    UMACH(2, out);
    core::UNIT_WRITE_FORMATTED(out, "(A)", {""});
    core::UNIT_WRITE_FORMATTED(out, "(A)", {" *** TERMINAL ERROR 5 from IMACH.  The argument"});
    core::UNIT_WRITE_FORMATTED(out, "(A)", {" ***          must be between 1 and 12 inclusive."});
    core::UNIT_WRITE_FORMATTED(out, "(A, I6, A)", {" ***          N = ", n, "."});
    core::UNIT_WRITE_FORMATTED(out, "(A)", {""});
    ERR_LOCK(0);
    core::STOP_PROGRAM();
}

void UMACH(int32_t n, int32_t& nunit) {
    Units& u = units();
    switch (n) {
        case 1: nunit = u.input; return;
        case 2: nunit = u.output; return;
        case 3: nunit = u.error; return;
        case -1: u.input = nunit; return;
        case -2: u.output = nunit; return;
        case -3: u.error = nunit; return;
        default: break;
    }
    ERR_LOCK(1);
    const int32_t out = u.error;
    // Any 32-bit magnitude overflows the six positions, the most negative one included.
    const int32_t magnitude = n == INT32_MIN ? INT32_MAX : (n < 0 ? -n : n);
    core::UNIT_WRITE_FORMATTED(out, "(A)", {""});
    core::UNIT_WRITE_FORMATTED(out, "(A)", {" *** TERMINAL ERROR 5 from UMACH.  The absolute"});
    core::UNIT_WRITE_FORMATTED(out, "(A)", {" ***          value of the index variable must be"});
    core::UNIT_WRITE_FORMATTED(out, "(A, I6, A)", {" ***          1, 2, or 3.  IABS(N) = ", magnitude, "."});
    core::UNIT_WRITE_FORMATTED(out, "(A)", {""});
    ERR_LOCK(0);
    core::STOP_PROGRAM();
}

std::string ACHAR(int32_t i) {
    // Only the low eight bits are kept, so i = 321 gives the character with code 65.
    if (i >= 0) return std::string(1, static_cast<char>(i & 0xFF));
    E1PSH("ACHAR ");
    ERR_STORE_INT(1, i);
    E1MES(ERR_TERMINAL, 1, "The ASCII value must be non-negative while I = %(I1) is given.");
    E1POP("ACHAR ");
    return std::string(1, '\0');
}

}  // namespace eigen
