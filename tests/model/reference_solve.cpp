/*
 * Inverts a matrix by Gauss-Jordan elimination on a copy, repeating every row operation on an
 * identity matrix so that it ends as the inverse.
 */
#include "tests/model/reference_solve.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace model_test {

std::vector<std::vector<double>> reference_inverse(std::vector<std::vector<double>> a) {
    const std::size_t n = a.size();
    std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        // The largest entry in absolute value is zero, so the column is zero from row k down and
        // no inverse is returned.
        if (a[p][k] == 0.0) return {};
        std::swap(a[p], a[k]);
        std::swap(inv[p], inv[k]);
        const double pivot = a[k][k];
        for (std::size_t j = 0; j < n; ++j) {
            a[k][j] /= pivot;
            inv[k][j] /= pivot;
        }
        // Clears column k in every other row, above as well as below the pivot, so no back
        // substitution is needed.
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k || a[i][k] == 0.0) continue;
            const double f = a[i][k];
            for (std::size_t j = 0; j < n; ++j) {
                a[i][j] -= f * a[k][j];
                inv[i][j] -= f * inv[k][j];
            }
        }
    }
    return inv;
}

}  // namespace model_test
