/*
 * Finds the eigenvalues and eigenvectors of a real general matrix. DE8CRG copies the matrix with
 * DCRGRG into a work array whose leading dimension may carry extra rows. It then passes the copy
 * in turn through De9crg, Deacrg, Debcrg and De5crh, which share low, igh, scale, ort, wr, wi and
 * the z work array. After that it assembles complex eigenvectors from the real results, applies
 * DE6CRG, sorts the pairs by decreasing modulus and normalises each vector. r_work is split into
 * six slices of n doubles, and i_work holds the sort permutation. DSVRGP sorts a real vector into
 * ascending order and moves a permutation with it.
 */
#include "eigen/pipeline.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "eigen/balance.h"
#include "eigen/column_major.h"
#include "eigen/error_package.h"
#include "eigen/hessenberg.h"
#include "eigen/option_store.h"
#include "eigen/qr_iteration.h"

namespace eigen {

// Adds p rows only when q divides n: with n = 8 and q = 4 it gives p, with n = 6 and q = 4 it
// gives 0, and with q below 1 it gives 0.
int32_t work_extra_rows(int32_t n, int32_t p, int32_t q) {
    return (q >= 1 && n % q == 0) ? p : 0;
}

namespace {

// Step 9: the complex eigenvectors from the real data, walking from the last column down; a pair
// occupies columns j - 1 (real part) and j (imaginary part). A non-zero imaginary part in the first
// position can only be left by an iteration that did not converge and is taken as real there.
void assemble_vectors(int32_t n, const double* wi_data, ColumnMajor<const double> z, ColumnMajor<Complex> v) {
    // wi is viewed one-based so wi[j] matches column j.
    const auto wi = one_based(wi_data);
    int32_t j = n;
    while (j >= 1) {
        if (wi[j] == 0.0 || j == 1) {
            for (int32_t i = 1; i <= n; ++i) v(i, j) = Complex(z(i, j), 0.0);
            j -= 1;
        } else {
            for (int32_t i = 1; i <= n; ++i) {
                // Column j - 1 gets z(j - 1) + i z(j) and column j its conjugate, so both vectors
                // of a pair are filled before j moves down by two.
                v(i, j - 1) = Complex(z(i, j - 1), z(i, j));
                v(i, j) = Complex(z(i, j - 1), -z(i, j));
            }
            j -= 2;
        }
    }
}

// Steps 12 to 14: eigenpairs in order of decreasing modulus.
void sort_by_modulus(int32_t n, Complex* values, ColumnMajor<Complex> vectors, double* keys_data, int32_t* perm_data) {
    // Moduli are negated so that an ascending sort puts the largest modulus first: moduli 1, 3, 2
    // give keys -1, -3, -2, which sort to -3, -2, -1 with perm 2, 3, 1.
    const auto keys = one_based(keys_data);
    const auto perm = one_based(perm_data);
    for (int32_t i = 1; i <= n; ++i) {
        const double re = values[i - 1].real();
        const double im = values[i - 1].imag();
        keys[i] = -std::sqrt(re * re + im * im);
        perm[i] = i;
    }
    // The keys are sorted in place, since ra and rb are the same array; perm[i] ends up as the
    // original index now at sorted position i.
    DSVRGP(n, keys_data, keys_data, perm_data);
    // Rewrites perm as a list of exchanges that the loop below applies from n - 1 down to 1.
    // Example: perm 2, 3, 1 becomes 3, 3, 3, so columns a, b, c are first exchanged at 2 and 3,
    // giving a, c, b, and then at 1 and 3, giving b, c, a.
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t k = i; k <= n; ++k) {
            if (perm[k] != i) continue;
            perm[k] = perm[i];
            perm[i] = k;
            break;
        }
    }
    for (int32_t j = n - 1; j >= 1; --j) {
        const int32_t other = perm[j];
        VEC_SWAP_COMPLEX(n, vectors.at(1, j), 1, vectors.at(1, other), 1);
        std::swap(values[j - 1], values[other - 1]);
    }
}

// Steps 15 to 17: unit length, pairs with the positive imaginary part first, largest component real
// and positive.
void normalise(int32_t n, Complex* values, ColumnMajor<Complex> vectors, double* squares_data) {
    // Each column is scaled to unit 2-norm; a zero column is left unchanged.
    for (int32_t j = 1; j <= n; ++j) {
        const double s = VEC_NORM2_COMPLEX(n, vectors.at(1, j), 1);
        if (s > 0.0) VEC_SCALE_COMPLEX_BY_REAL(n, 1.0 / s, vectors.at(1, j), 1);
    }
    // The two members of a pair are taken to sit in adjacent columns. If the first has a negative
    // imaginary part, the pair is exchanged, values and vectors alike.
    for (int32_t j = 1; j < n;) {
        if (values[j - 1].imag() != 0.0) {
            if (values[j - 1].imag() < 0.0) {
                VEC_SWAP_COMPLEX(n, vectors.at(1, j), 1, vectors.at(1, j + 1), 1);
                std::swap(values[j - 1], values[j]);
            }
            j += 2;
        } else {
            j += 1;
        }
    }
    const auto squares = one_based(squares_data);
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i <= n; ++i) {
            const Complex e = vectors(i, j);
            squares[i] = e.real() * e.real() + e.imag() * e.imag();
        }
        // Picks the first component of largest modulus, using squared moduli so no square root is
        // needed per component.
        const int32_t k = VEC_INDEX_MAX_ABS(n, squares_data, 1);
        const Complex e = vectors(k, j);
        const double r = std::sqrt(e.real() * e.real() + e.imag() * e.imag());
        if (r != 0.0) {
            // Multiplying by conj(e) / r turns component k into r. For e = (0, 2), r = 2 and the
            // factor is (0, -1), so the component becomes 2.
            VEC_SCALE_COMPLEX(n, Complex(e.real() / r, -e.imag() / r), vectors.at(1, j), 1);
            // Sets the imaginary part to exactly zero so that no rounding remainder is left on the
            // chosen component.
            vectors(k, j) = Complex(vectors(k, j).real(), 0.0);
        }
    }
}

}  // namespace

void DE8CRG(int32_t n, const double* a, int32_t lda, Complex* eigenvalues, Complex* eigenvectors, int32_t ldevec,
            double* a_work, double* z_work, double* r_work, int32_t* i_work) {
    E1PSH("DE8CRG ");
    // For n < 1 the routine returns at once, before any other argument is checked.
    if (n < 1) {
        ERR_STORE_INT(1, n);
        E1MES(ERR_TERMINAL, 1, "The argument N = %(I1).  The order of the matrix must be at least 1. ");
    }
    if (N1RTY(0) != 0) {
        E1POP("DE8CRG ");
        return;
    }
    if (lda < n) {
        ERR_STORE_INT(1, lda);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 2,
              "The argument LDA = %(I1).  The leading dimension of the matrix must be at least equal to the "
              "order of the matrix, N = %(I2).");
    }
    if (ldevec < n) {
        ERR_STORE_INT(1, ldevec);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 3,
              "The argument LDEVEC = %(I1).  The leading dimension of the eigenvector matrix must be at least "
              "equal to the order of the matrix, N = %(I2).");
    }
    // Reads all eight values of MATH chapter 2 option 1; p and q are values 3 and 4.
    const std::array<int32_t, 1> option{1};
    std::array<int32_t, 8> values{};
    IUMAG("MATH", 2, IUMAG_GET, 1, option, values);
    const int32_t p = values[2];
    const int32_t q = values[3];
    if (p < 0 || q < 1) {
        ERR_STORE_INT(1, p);
        ERR_STORE_INT(2, q);
        E1MES(ERR_TERMINAL, 4,
              "The option values 3,4 must berespectively not less than zero, and non-negative while %(I1) and "
              "%(I2) are given.");
        E1POP("DE8CRG ");
        return;
    }
    const int32_t ldw = n + work_extra_rows(n, p, q);
    // Errors from the LDA and LDEVEC checks end the routine here, after the option values have
    // been read.
    if (N1RTY(0) != 0) {
        E1POP("DE8CRG ");
        return;
    }

    // r_work must hold 6n doubles: scale, ort, wr, wi, the sort keys and the squared moduli, in
    // that order.
    double* const scale = r_work;
    double* const ort = r_work + n;
    double* const wr = r_work + 2 * static_cast<std::ptrdiff_t>(n);
    double* const wi = r_work + 3 * static_cast<std::ptrdiff_t>(n);
    double* const keys = r_work + 4 * static_cast<std::ptrdiff_t>(n);
    double* const squares = r_work + 5 * static_cast<std::ptrdiff_t>(n);

    int32_t low = 0;
    int32_t igh = 0;
    DCRGRG(n, a, lda, a_work, ldw);
    De9crg(n, low, igh, a_work, ldw, scale);
    Deacrg(n, low, igh, a_work, ldw, ort);
    Debcrg(n, low, igh, a_work, ldw, ort, z_work);
    De5crh(n, low, igh, a_work, ldw, wr, wi, z_work);

    // The eigenvalues are copied out before the sort, which then reorders them together with the
    // vectors.
    for (int32_t i = 0; i < n; ++i) eigenvalues[i] = Complex(wr[i], wi[i]);
    const auto vectors = column_major(eigenvectors, ldevec);
    assemble_vectors(n, wi, column_major(static_cast<const double*>(z_work), ldw), vectors);
    // If an error was flagged by the steps so far, the routine returns before DE6CRG, the sort and
    // normalisation run.
    if (N1RTY(0) != 0) {
        E1POP("DE8CRG ");
        return;
    }
    DE6CRG(n, low, igh, scale, n, eigenvectors, ldevec);
    sort_by_modulus(n, eigenvalues, vectors, keys, i_work);
    normalise(n, eigenvalues, vectors, squares);
    E1POP("DE8CRG ");
}

// Copies the n by n matrix one column at a time. Only the first failing argument check is
// reported. memcpy requires that a and b do not overlap.
void DCRGRG(int32_t n, const double* a_data, int32_t lda, double* b_data, int32_t ldb) {
    E1PSH("DCRGRG ");
    if (n < 1) {
        ERR_STORE_INT(1, n);
        E1MES(ERR_TERMINAL, 1, "The argument N = %(I1).  It must be at least 1.");
    } else if (lda < n) {
        ERR_STORE_INT(1, lda);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 2, "The argument LDA = %(I1).  It must be at least as large as N = %(I2).");
    } else if (ldb < n) {
        ERR_STORE_INT(1, ldb);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 3, "The argument LDB = %(I1).  It must be at least as large as N = %(I2).");
    } else {
        const auto a = column_major(a_data, lda);
        const auto b = column_major(b_data, ldb);
        for (int32_t j = 1; j <= n; ++j)
            std::memcpy(b.at(1, j), a.at(1, j), static_cast<std::size_t>(n) * sizeof(double));
    }
    E1POP("DCRGRG ");
}

// Copies ra into rb, sorts rb into ascending order and makes every move of rb on iperm too, so
// iperm must be set up by the caller. Segments are quicksorted; short segments are finished by
// insertion, except those beginning at position 1.
void DSVRGP(int32_t n, const double* ra, double* rb_data, int32_t* iperm_data) {
    E1PSH("DSVRGP ");
    // The copy comes before the n check; for n < 1 it does nothing.
    VEC_COPY_REAL(n, ra, 1, rb_data, 1);
    if (n < 1) {
        ERR_STORE_INT(1, n);
        E1MES(ERR_TERMINAL, 1,
              "The length of vectors RA, RB and IPERM must be greater than or equal to one.  On input the "
              "length, N, is given as %(I1).");
    }
    if (N1RCD(0) != 0) {
        E1POP("DSVRGP ");
        return;
    }
    const auto rb = one_based(rb_data);
    const auto perm = one_based(iperm_data);
    auto exchange = [&](int32_t a, int32_t b) {
        std::swap(rb[a], rb[b]);
        std::swap(perm[a], perm[b]);
    };

    // Pending segments; deferring the larger part keeps the depth below log2(n) + 1.
    std::array<int32_t, 32> lower{};
    std::array<int32_t, 32> upper{};
    int32_t depth = 0;

    int32_t i = 1;
    int32_t j = n;
    // Gives the fraction of a segment where the pivot is taken, changed at every new segment. The
    // first change makes it 0.4140625, so for j - i = 99 the pivot is at i + 40.
    double r = 0.375;
    enum class Step { NewSegment, Partition, Dispatch, Insertion, NextSegment, Done };
    Step step = Step::NewSegment;
    while (step != Step::Done) {
        switch (step) {
            case Step::NewSegment:
                if (i == j) {
                    step = Step::NextSegment;
                    break;
                }
                r = r <= 0.5898437 ? r + 0.0390625 : r - 0.21875;
                step = Step::Partition;
                break;
            case Step::Partition: {
                int32_t k = i;
                const int32_t ij = i + static_cast<int32_t>(static_cast<double>(j - i) * r);
                double t = rb[ij];
                // Orders rb[i] <= t <= rb[j] as a median of three. The two ends then stop the
                // inner scans without any bounds test.
                if (rb[i] > t) {
                    exchange(ij, i);
                    t = rb[ij];
                }
                int32_t l = j;
                if (rb[j] < t) {
                    exchange(ij, j);
                    t = rb[ij];
                    if (rb[i] > t) {
                        exchange(ij, i);
                        t = rb[ij];
                    }
                }
                for (;;) {
                    do --l;
                    while (rb[l] > t);
                    do ++k;
                    while (rb[k] < t);
                    if (k > l) break;
                    if (rb[l] != rb[k]) exchange(l, k);
                }
                // The larger part is pushed and the routine goes on with the smaller one: if i..l
                // is no longer than k..j, then k..j is deferred and j becomes l.
                if (l - i <= j - k) {
                    lower[static_cast<std::size_t>(depth)] = k;
                    upper[static_cast<std::size_t>(depth)] = j;
                    j = l;
                } else {
                    lower[static_cast<std::size_t>(depth)] = i;
                    upper[static_cast<std::size_t>(depth)] = l;
                    i = k;
                }
                ++depth;
                step = Step::Dispatch;
                break;
            }
            case Step::Dispatch:
                // Segments with j - i of 11 or more are partitioned again. A shorter segment
                // beginning at position 1 goes back through NewSegment and is split until it is a
                // single element; other short segments go to insertion.
                if (j - i >= 11) step = Step::Partition;
                else if (i == 1) step = Step::NewSegment;
                else step = Step::Insertion;
                break;
            case Step::Insertion:
                // rb[i - 1] is the sentinel: nothing left of a deferred segment is greater than what
                // it holds, so the shift ends at i at the latest; the test k >= i only matters for
                // keys that do not compare (NaN).
                for (int32_t p = i; p <= j - 1; ++p) {
                    const double t = rb[p + 1];
                    const int32_t tp = perm[p + 1];
                    if (!(rb[p] > t)) continue;
                    int32_t k = p;
                    do {
                        rb[k + 1] = rb[k];
                        perm[k + 1] = perm[k];
                        --k;
                    } while (k >= i && t < rb[k]);
                    rb[k + 1] = t;
                    perm[k + 1] = tp;
                }
                step = Step::NextSegment;
                break;
            case Step::NextSegment:
                if (depth == 0) {
                    step = Step::Done;
                } else {
                    // Pops the most recently deferred segment, so segments are finished in
                    // last-in, first-out order.
                    --depth;
                    i = lower[static_cast<std::size_t>(depth)];
                    j = upper[static_cast<std::size_t>(depth)];
                    step = Step::Dispatch;
                }
                break;
            case Step::Done:
                break;
        }
    }
    E1POP("DSVRGP ");
}

}  // namespace eigen
