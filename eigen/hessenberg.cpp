/*
 * Deacrg reduces rows and columns LOW..IGH of A to upper Hessenberg form with Householder
 * reflections, and Debcrg builds the orthogonal matrix that is their product. Deacrg leaves each
 * reflection's vector split between ORT(m) and the entries of column m-1 below the subdiagonal.
 * Debcrg reads them back from there, so it needs A and ORT exactly as Deacrg left them.
 */
#include "eigen/hessenberg.h"

#include <cmath>

#include "eigen/column_major.h"
#include "eigen/error_package.h"
#include "eigen/machine.h"

namespace eigen {

double safe_minimum() {
    const double tiny = DMACH(1);
    const double huge = DMACH(2);
    // When tiny*huge < 1, 1/tiny would overflow, so 1/huge is used instead.
    return tiny * huge < 1.0 ? 1.0 / huge : tiny;
}

void Deacrg(int32_t n, int32_t low, int32_t igh, double* a_data, int32_t lda, double* ort_data) {
    E1PSH("Deacrg");
    const double sfmin = safe_minimum();
    const auto a = column_major(a_data, lda);
    auto ort = one_based(ort_data);
    for (int32_t m = low + 1; m <= igh - 1; ++m) {
        ort[m] = 0.0;
        double sigma = 0.0;
        for (int32_t i = m; i <= igh; ++i) sigma += std::fabs(a(i, m - 1));
        // A column whose entries are already negligible is skipped, and its ORT(m) stays 0.
        if (sigma <= sfmin) continue;
        double h = 0.0;
        for (int32_t i = m; i <= igh; ++i) {
            ort[i] = a(i, m - 1) / sigma;
            h += ort[i] * ort[i];
        }
        // g takes the sign opposite to ORT(m), so ORT(m) - g adds magnitudes without cancellation;
        // rho is 2 divided by the squared norm of the reflection vector.
        const double g = ort[m] >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        const double rho = 1.0 / (h - ort[m] * g);
        ort[m] = ort[m] - g;

        // Applies the reflection from the left to rows m..IGH, then from the right to columns
        // m..IGH of rows 1..IGH.
        for (int32_t j = m; j <= n; ++j) {
            double f = 0.0;
            for (int32_t i = m; i <= igh; ++i) f += ort[i] * a(i, j);
            const double factor = -f * rho;
            for (int32_t i = m; i <= igh; ++i) a(i, j) = a(i, j) + factor * ort[i];
        }
        for (int32_t i = 1; i <= igh; ++i) {
            double f = 0.0;
            for (int32_t j = m; j <= igh; ++j) f += ort[j] * a(i, j);
            const double factor = -f * rho;
            for (int32_t j = m; j <= igh; ++j) a(i, j) = a(i, j) + factor * ort[j];
        }
        // Only ORT(m) is rescaled by sigma; Debcrg rebuilds ORT(m+1..IGH) from column m-1 instead.
        ort[m] = sigma * ort[m];
        a(m, m - 1) = sigma * g;
    }
    E1POP("Deacrg");
}

void Debcrg(int32_t n, int32_t low, int32_t igh, const double* a_data, int32_t lda, double* ort_data, double* z_data) {
    E1PSH("Debcrg ");
    const double sfmin = safe_minimum();
    const auto a = column_major(a_data, lda);
    const auto z = column_major(z_data, lda);
    auto ort = one_based(ort_data);
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i <= n; ++i) z(i, j) = 0.0;
        z(j, j) = 1.0;
    }
    // Applies the reflections in reverse order onto the identity, so each one touches only rows
    // and columns mp..IGH.
    for (int32_t mp = igh - 1; mp >= low + 1; --mp) {
        // A negligible subdiagonal means there is no reflection to apply, and skipping it also
        // avoids dividing by that entry below.
        if (std::fabs(a(mp, mp - 1)) <= sfmin) continue;
        for (int32_t i = mp + 1; i <= igh; ++i) ort[i] = a(i, mp - 1);
        for (int32_t j = mp; j <= igh; ++j) {
            double g = 0.0;
            for (int32_t i = mp; i <= igh; ++i) g += ort[i] * z(i, j);
            // The product of ORT(mp) and the subdiagonal is minus half the squared norm of the
            // stored vector. Dividing by both therefore gives the reflection's coefficient, with
            // its sign, without a stored rho.
            g = (g / ort[mp]) / a(mp, mp - 1);
            for (int32_t i = mp; i <= igh; ++i) z(i, j) = z(i, j) + g * ort[i];
        }
    }
    E1POP("Debcrg ");
}

}  // namespace eigen
