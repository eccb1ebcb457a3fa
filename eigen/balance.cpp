#include "eigen/balance.h"

#include <cmath>
#include <limits>
#include <utility>

#include "eigen/column_major.h"
#include "eigen/error_package.h"

namespace eigen {

namespace {

constexpr double kRadix = 16.0;
constexpr double kRadixSquared = 256.0;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr int32_t kMaxPasses = 10000;

// Exchange of j and m: SCALE(m) = j, then columns j and m over rows 1..l and rows j and m over
// columns k..N.
void exchange(ColumnMajor<double> a, int32_t n, double* scale, int32_t j, int32_t m, int32_t k, int32_t l) {
    scale[m - 1] = j;
    if (j == m) return;
    for (int32_t i = 1; i <= l; ++i) std::swap(a(i, j), a(i, m));
    for (int32_t i = k; i <= n; ++i) std::swap(a(j, i), a(m, i));
}

}  // namespace

void De9crg(int32_t n, int32_t& low, int32_t& igh, double* a_data, int32_t lda, double* scale) {
    E1PSH("De9crg ");
    const auto a = column_major(a_data, lda);
    int32_t k = 1;
    int32_t l = n;

    // Rows that isolate an eigenvalue go to the bottom.
    bool done = false;
    for (bool found = true; found && !done;) {
        found = false;
        for (int32_t j = l; j >= 1; --j) {
            bool qualifies = true;
            for (int32_t i = 1; i <= l && qualifies; ++i)
                if (i != j && a(j, i) != 0.0) qualifies = false;
            if (!qualifies) continue;
            exchange(a, n, scale, j, l, k, l);
            if (l == 1) {
                done = true;
            } else {
                l -= 1;
                found = true;
            }
            break;
        }
    }

    if (!done) {
        // Columns that isolate an eigenvalue go to the left.
        for (bool found = true; found;) {
            found = false;
            for (int32_t j = k; j <= l; ++j) {
                bool qualifies = true;
                for (int32_t i = k; i <= l && qualifies; ++i)
                    if (i != j && a(i, j) != 0.0) qualifies = false;
                if (!qualifies) continue;
                exchange(a, n, scale, j, k, k, l);
                k += 1;
                found = true;
                break;
            }
        }

        for (int32_t i = k; i <= l; ++i) scale[i - 1] = 1.0;

        // Each pass that changes something lowers the off-diagonal norm of the block by 5 % at
        // least; the bound only guards against arithmetic that has overflowed.
        for (int32_t pass = 0, changed = 1; changed != 0 && pass < kMaxPasses; ++pass) {
            changed = 0;
            for (int32_t i = k; i <= l; ++i) {
                double c = 0.0;
                double r = 0.0;
                for (int32_t j = k; j <= l; ++j) {
                    if (j == i) continue;
                    c += std::fabs(a(j, i));
                    r += std::fabs(a(i, j));
                }
                if (c == 0.0 || r == 0.0) continue;
                double g = r * 0.0625;
                double f = 1.0;
                const double s = c + r;
                while (c < g) {
                    f *= kRadix;
                    c *= kRadixSquared;
                }
                g = r * kRadix;
                // A column sum that overflowed is left unscaled (the loop would never end).
                while (c >= g && c <= kLargest) {
                    f *= 0.0625;
                    c *= 0.00390625;
                }
                if ((c + r) / f < 0.95 * s) {
                    scale[i - 1] = f * scale[i - 1];
                    changed = 1;
                    const double inverse = 1.0 / f;
                    for (int32_t j = k; j <= n; ++j) a(i, j) *= inverse;
                    for (int32_t j = 1; j <= l; ++j) a(j, i) *= f;
                }
            }
        }
    }
    low = k;
    igh = l;
    E1POP("De9crg ");
}

void DE6CRG(int32_t n, int32_t low, int32_t igh, const double* scale, int32_t nvec, Complex* z_data, int32_t ldz) {
    E1PSH("DE6CRG ");
    if (nvec == 0) {
        E1POP("DE6CRG ");
        return;
    }
    const auto z = column_major(z_data, ldz);
    for (int32_t i = low; i <= igh; ++i) VEC_SCALE_COMPLEX_BY_REAL(nvec, scale[i - 1], z.at(i, 1), ldz);
    auto undo = [&](int32_t i) {
        const auto k = static_cast<int32_t>(scale[i - 1]);
        if (k != i) VEC_SWAP_COMPLEX(nvec, z.at(i, 1), ldz, z.at(k, 1), ldz);
    };
    for (int32_t i = low - 1; i >= 1; --i) undo(i);
    for (int32_t i = igh + 1; i <= n; ++i) undo(i);
    E1POP("DE6CRG ");
}

}  // namespace eigen
