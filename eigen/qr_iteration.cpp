/*
 * Finds the eigenvalues and real eigenvector data of an upper Hessenberg matrix H. Rows and
 * columns low..igh are reduced by implicit double-shift QR sweeps, and each transformation is also
 * applied to Z, which must already hold the accumulated reduction. De5crh deflates one 1 x 1 or 2
 * x 2 block at a time into WR and WI, then calls back_substitute and transform_vectors.
 * back_substitute overwrites H with the vectors of the quasi-triangular form, and
 * transform_vectors multiplies Z by them. The reflection and rotation helpers share the H, Z, n,
 * low, igh bundle in Matrices.
 */
#include "eigen/qr_iteration.h"

#include <algorithm>
#include <cmath>

#include "eigen/column_major.h"
#include "eigen/error_package.h"
#include "eigen/hessenberg.h"
#include "eigen/kernels.h"
#include "eigen/machine.h"

namespace eigen {

namespace {

// Checked before its is incremented, so the exceptional shift replaces the usual one on the 10th,
// 20th, ... sweep for the same eigenvalue.
constexpr int32_t kExceptionalShiftPeriod = 10;
// At the last step of a sweep, a rotation is used only when both k and n - k exceed 16; for n = 40
// that means k = 20 rotates and k = 16 reflects.
constexpr int32_t kRotationThreshold = 16;
// A zero sign source, including -0.0, gives the positive magnitude, since -0.0 >= 0.0 holds.
double with_sign_of(double magnitude, double sign_source) {
    return sign_source >= 0.0 ? magnitude : -magnitude;
}

// Views into the caller's arrays; h and z are built with the same leading dimension ldh.
struct Matrices {
    ColumnMajor<double> h;
    ColumnMajor<double> z;
    int32_t n;
    int32_t low;
    int32_t igh;
};

// The 3-row reflection of one sweep step (rows K..K+2 of H over columns K..N, columns K..K+2 of H
// over rows 1..min(EN, K+3), and columns K..K+2 of Z over rows LOW..IGH).
void reflect3(const Matrices& m, int32_t k, int32_t en, double x, double y, double zr, double q, double r) {
    const auto& h = m.h;
    // Applies the reflection from the left to rows k..k+2, columns k..n. Column k-1 is not
    // written, so the bulge entries there stay until the next sweep clears them.
    for (int32_t j = k; j <= m.n; ++j) {
        const double p = h(k, j) + q * h(k + 1, j) + r * h(k + 2, j);
        h(k, j) = h(k, j) - p * x;
        h(k + 1, j) = h(k + 1, j) - p * y;
        h(k + 2, j) = h(k + 2, j) - p * zr;
    }
    // at(1, k) points at row 1, so index i is row i + 1; that is why the loop starts at first - 1.
    auto columns = [&](ColumnMajor<double> a, int32_t first, int32_t last) {
        double* c0 = a.at(1, k);
        double* c1 = a.at(1, k + 1);
        double* c2 = a.at(1, k + 2);
        for (int32_t i = first - 1; i < last; ++i) {
            const double p = x * c0[i] + y * c1[i] + zr * c2[i];
            c0[i] = c0[i] - p;
            c1[i] = c1[i] - p * q;
            c2[i] = c2[i] - p * r;
        }
    };
    // Below row k + 3, columns k..k+2 of the Hessenberg-plus-bulge form are zero, so those rows
    // need no update.
    columns(h, 1, std::min(en, k + 3));
    // Z records every transformation, but only on rows low..igh.
    columns(m.z, m.low, m.igh);
}

// The 2-row reflection of the last sweep step.
void reflect2(const Matrices& m, int32_t k, int32_t en, double x, double y, double q) {
    const auto& h = m.h;
    for (int32_t j = k; j <= m.n; ++j) {
        const double p = h(k, j) + q * h(k + 1, j);
        h(k, j) = h(k, j) - p * x;
        h(k + 1, j) = h(k + 1, j) - p * y;
    }
    auto columns = [&](ColumnMajor<double> a, int32_t first, int32_t last) {
        double* c0 = a.at(1, k);
        double* c1 = a.at(1, k + 1);
        for (int32_t i = first - 1; i < last; ++i) {
            const double p = x * c0[i] + y * c1[i];
            c0[i] = c0[i] - p;
            c1[i] = c1[i] - p * q;
        }
    };
    columns(h, 1, std::min(en, k + 3));
    columns(m.z, m.low, m.igh);
}

// The plane rotation that replaces the 2-row reflection at the end of long sweeps.
void rotate2(const Matrices& m, int32_t k, int32_t en, double c, double s) {
    const auto& h = m.h;
    // Applies the same rotation to three ranges: rows k, k+1 over columns k..n (stride ld),
    // columns k, k+1 over rows 1..min(en, k+3), and Z's columns over rows low..igh.
    VEC_ROTATE_REAL(m.n - k + 1, h.at(k, k), h.ld, h.at(k + 1, k), h.ld, c, s);
    VEC_ROTATE_REAL(std::min(en, k + 3), h.at(1, k), 1, h.at(1, k + 1), 1, c, s);
    VEC_ROTATE_REAL(m.igh - m.low + 1, m.z.at(m.low, k), 1, m.z.at(m.low, k + 1), 1, c, s);
}

// The rotation (q, p) that makes the deflated real 2 x 2 block in rows NA, EN upper triangular.
void triangularise(const Matrices& m, int32_t na, int32_t en, double p, double q) {
    const auto& h = m.h;
    // The cosine is q and the sine is p; column na's entry in row en becomes zero because p and q
    // are normalised to unit length by the caller.
    for (int32_t j = na; j <= m.n; ++j) {
        const double zz = h(na, j);
        h(na, j) = q * zz + p * h(en, j);
        h(en, j) = q * h(en, j) - p * zz;
    }
    auto columns = [&](ColumnMajor<double> a, int32_t first, int32_t last) {
        double* c0 = a.at(1, na);
        double* c1 = a.at(1, en);
        for (int32_t i = first - 1; i < last; ++i) {
            const double zz = c0[i];
            c0[i] = q * zz + p * c1[i];
            c1[i] = q * c1[i] - p * zz;
        }
    };
    columns(h, 1, en);
    columns(m.z, m.low, m.igh);
}

// Phase 2: back-substitution for the eigenvectors of the quasi-triangular form, in H.
void back_substitute(ColumnMajor<double> h, int32_t n, OneBased<double> wr, OneBased<double> wi, double norm,
                     double sfmin) {
    // Columns are solved from n down to 1. A pair is handled at its second index (q < 0), using
    // columns na and en for the real and imaginary parts; a q > 0 column is skipped because its
    // partner covers it.
    for (int32_t en = n; en >= 1; --en) {
        const double p = wr[en];
        const double q = wi[en];
        const int32_t na = en - 1;
        if (q == 0.0) {
            // m is the topmost row already solved, so the inner products run over rows m..en only.
            int32_t m = en;
            h(en, en) = 1.0;
            double zz = 0.0;
            double s = 0.0;
            for (int32_t i = na; i >= 1; --i) {
                const double w = h(i, i) - p;
                double r = 0.0;
                for (int32_t j = m; j <= en; ++j) r += h(i, j) * h(j, en);
                // Row i is the lower row of a 2 x 2 block; its w and r are kept as zz and s and
                // solved together with row i - 1 on the next step.
                if (wi[i] < 0.0) {
                    zz = w;
                    s = r;
                    continue;
                }
                m = i;
                if (wi[i] == 0.0) {
                    double t = w;
                    // A zero pivot is replaced by a value that vanishes next to norm, so the
                    // division does not fail.
                    if (t == 0.0) t = negligible_part(norm, norm);
                    h(i, en) = -r / t;
                } else {
                    const double x = h(i, i + 1);
                    const double y = h(i + 1, i);
                    // Equals w * zz - x * y, the determinant of the block shifted by p, so t
                    // follows from Cramer's rule.
                    const double qq = (wr[i] - p) * (wr[i] - p) + wi[i] * wi[i];
                    const double t = (x * s - zz * r) / qq;
                    h(i, en) = t;
                    // The second component comes from whichever equation has the larger pivot.
                    h(i + 1, en) = std::fabs(x) > std::fabs(zz) ? (-r - w * t) / x : (-s - y * t) / zz;
                }
                const double t = std::fabs(h(i, en));
                // t + 1/t <= t holds only when 1/t is lost in rounding (t of about 1e8 or more).
                // The solved rows are then divided by t to keep later sums from overflowing; t >
                // sfmin keeps 1/t finite.
                if (t > sfmin && t + 1.0 / t <= t) {
                    const double inverse = 1.0 / t;
                    for (int32_t j = i; j <= en; ++j) h(j, en) = h(j, en) * inverse;
                }
            }
        } else if (q < 0.0) {
            int32_t m = na;
            if (std::fabs(h(en, na)) > std::fabs(h(na, en))) {
                h(na, na) = q / h(en, na);
                h(na, en) = -(h(en, en) - p) / h(en, na);
            } else {
                COMPLEX_DIVIDE_SCALED(0.0, -h(na, en), h(na, na) - p, q, h(na, na), h(na, en));
            }
            // The last two components start as (h(na,na) + i h(na,en)) and (0 + 1i).
            h(en, na) = 0.0;
            h(en, en) = 1.0;
            double zz = 0.0;
            double r = 0.0;
            double s = 0.0;
            for (int32_t i = na - 1; i >= 1; --i) {
                const double w = h(i, i) - p;
                double ra = 0.0;
                double sa = 0.0;
                for (int32_t j = m; j <= en; ++j) {
                    ra += h(i, j) * h(j, na);
                    sa += h(i, j) * h(j, en);
                }
                if (wi[i] < 0.0) {
                    zz = w;
                    r = ra;
                    s = sa;
                    continue;
                }
                m = i;
                if (wi[i] == 0.0) {
                    COMPLEX_DIVIDE_SCALED(-ra, -sa, w, q, h(i, na), h(i, en));
                } else {
                    const double x = h(i, i + 1);
                    const double y = h(i + 1, i);
                    double vr = (wr[i] - p) * (wr[i] - p) + wi[i] * wi[i] - q * q;
                    const double vi = (wr[i] - p) * 2.0 * q;
                    // A singular 2 x 2 system is replaced by a tiny real divisor scaled to the
                    // sizes of its entries.
                    if (vr == 0.0 && vi == 0.0) {
                        const double tau = norm * (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) +
                                                   std::fabs(zz));
                        vr = negligible_part(tau, tau);
                    }
                    COMPLEX_DIVIDE_SCALED(x * r - zz * ra + q * sa, x * s - zz * sa - q * ra, vr, vi, h(i, na),
                                          h(i, en));
                    // As in the real case, the equation with the larger pivot gives row i + 1.
                    if (std::fabs(x) > std::fabs(zz) + std::fabs(q)) {
                        h(i + 1, na) = (-ra - w * h(i, na) + q * h(i, en)) / x;
                        h(i + 1, en) = (-sa - w * h(i, en) - q * h(i, na)) / x;
                    } else {
                        COMPLEX_DIVIDE_SCALED(-r - y * h(i, na), -s - y * h(i, en), zz, q, h(i + 1, na),
                                              h(i + 1, en));
                    }
                }
                // The same overflow guard as in the real case, applied to both columns.
                const double t = std::max(std::fabs(h(i, na)), std::fabs(h(i, en)));
                if (t > sfmin && t + 1.0 / t <= t) {
                    const double inverse = 1.0 / t;
                    for (int32_t j = i; j <= en; ++j) {
                        h(j, na) = h(j, na) * inverse;
                        h(j, en) = h(j, en) * inverse;
                    }
                }
            }
        }
    }
}

// Phase 3: the vectors of the full matrix, Z := Z * (vectors of the quasi-triangular form).
void transform_vectors(ColumnMajor<double> h, ColumnMajor<double> z, int32_t n, int32_t low, int32_t igh) {
    // Rows outside low..igh are already isolated, so their vector data is the upper triangle of H
    // as solved.
    for (int32_t i = 1; i <= n; ++i) {
        if (i >= low && i <= igh) continue;
        for (int32_t j = i; j <= n; ++j) z(i, j) = h(i, j);
    }
    // Columns go from n down so that column j is overwritten only after every column k < j that it
    // reads. z(i,j) is read in the sum before it is written.
    for (int32_t j = n; j >= low; --j) {
        const int32_t m = std::min(j, igh);
        for (int32_t i = low; i <= igh; ++i) {
            double zz = 0.0;
            for (int32_t k = low; k <= m; ++k) zz += z(i, k) * h(k, j);
            z(i, j) = zz;
        }
    }
}

}  // namespace

// Example: reference = base = 1 gives 1e-2, 1e-4, ... 1e-16, where 1 + 1e-16 == 1, so the result
// is 1e-16 after 8 steps.
double negligible_part(double reference, double base) {
    double v = base;
    int32_t steps = 1;
    do {
        v = 0.01 * v;
    } while (reference + v != reference && steps++ < NEGLIGIBLE_STEPS);
    return v;
}

void De5crh(int32_t n, int32_t low, int32_t igh, double* h_data, int32_t ldh, double* wr_data, double* wi_data,
            double* z_data) {
    // Every return below pops this entry with E1POP.
    E1PSH("De5crh ");
    const double sfmin = safe_minimum();
    const double eps = DMACH(4);
    const auto h = column_major(h_data, ldh);
    const auto z = column_major(z_data, ldh);
    const auto wr = one_based(wr_data);
    const auto wi = one_based(wi_data);
    const Matrices mats{h, z, n, low, igh};

    // norm is the sum of absolute values over the Hessenberg part (rows up to j + 1 of column j).
    // It is the deflation scale once the budget is spent and the basis for zero-pivot
    // replacements.
    double norm = 0.0;
    for (int32_t j = 1; j <= n; ++j)
        for (int32_t i = 1; i <= std::min(j + 1, n); ++i) norm += std::fabs(h(i, j));

    // Rows outside low..igh are already isolated, so their diagonal entries are real eigenvalues.
    for (int32_t i = 1; i <= n; ++i) {
        if (i >= low && i <= igh) continue;
        wr[i] = h(i, i);
        wi[i] = 0.0;
    }

    // t accumulates the exceptional shifts taken from the diagonal; it is added back to every
    // eigenvalue that deflates afterwards.
    double t = 0.0;
    int32_t en = igh;
    while (en >= low) {
        int32_t its = 1;
        int32_t budget = QR_ITERATION_BUDGET;
        const int32_t na = en - 1;
        const int32_t enm2 = en - 2;
        for (;;) {
            int32_t l = low;
            // l becomes the top of the unreduced block ending at en. With the budget spent,
            // entries are compared with norm instead of their diagonal neighbours, a looser test
            // that allows one last deflation before the error.
            for (int32_t ll = en; ll >= low + 1; --ll) {
                const double s = budget > 0 ? std::fabs(h(ll - 1, ll - 1)) + std::fabs(h(ll, ll)) : norm;
                if (std::fabs(h(ll, ll - 1)) < eps * s) {
                    l = ll;
                    break;
                }
            }
            double x = h(en, en);
            if (l == en) {
                h(en, en) = x + t;
                wr[en] = h(en, en);
                wi[en] = 0.0;
                en = na;
                break;
            }
            double y = h(na, na);
            double w = h(en, na) * h(na, en);
            // For a 2 x 2 block the roots come from p = (y - x) / 2 and q = p^2 + w. Example: x =
            // y = 0, w = -1 gives p = 0, q = -1 and the pair 0 +/- 1i, with the positive part at
            // na.
            if (l == na) {
                const double p = (y - x) * 0.5;
                const double q = p * p + w;
                double zz = std::sqrt(std::fabs(q));
                h(en, en) = x + t;
                x = h(en, en);
                h(na, na) = y + t;
                if (q < 0.0) {
                    wr[na] = x + p;
                    wr[en] = x + p;
                    wi[na] = zz;
                    wi[en] = -zz;
                } else {
                    // Adding the root with the sign of p avoids cancellation, and the second root
                    // comes from the product w. Example: x = 0, y = 2, w = 0 gives p = 1, zz = 2,
                    // roots 2 and 0.
                    zz = p >= 0.0 ? p + zz : p - zz;
                    wr[na] = x + zz;
                    wr[en] = wr[na];
                    if (zz != 0.0) wr[en] = x - w / zz;
                    wi[na] = 0.0;
                    wi[en] = 0.0;
                    x = h(en, na);
                    const double s = std::fabs(x) + std::fabs(zz);
                    // A block whose subdiagonal and diagonal are all exactly zero is already
                    // triangular; the rotation would be 0 / 0.
                    if (s != 0.0) {
                        double pr = x / s;
                        double qr = zz / s;
                        const double r = std::sqrt(pr * pr + qr * qr);
                        pr = pr / r;
                        qr = qr / r;
                        triangularise(mats, na, en, pr, qr);
                    }
                }
                en -= 2;
                break;
            }
            // Only reached when no block deflated with the looser test.
            if (budget == 0) {
                ERR_STORE_INT(1, QR_ITERATION_BUDGET);
                E1MES(ERR_FATAL, 1, "The iteration for the eigenvalues did not converge after %(I1) iterations.");
                E1POP("De5crh ");
                return;
            }
            // Shifts the diagonal by x (recorded in t) and replaces the double shift by values
            // built from the last two subdiagonal entries, to break a cycle.
            if (its % kExceptionalShiftPeriod == 0) {
                t = t + x;
                for (int32_t i = low; i <= en; ++i) h(i, i) = h(i, i) - x;
                const double s = std::fabs(h(en, na)) + std::fabs(h(na, enm2));
                x = 0.75 * s;
                y = x;
                w = -0.4375 * s * s;
            }
            its += 1;
            budget -= 1;

            // Two consecutive small subdiagonal entries: the start M of the sweep.
            int32_t m = enm2;
            // Searches from en - 2 down to l for the sweep start m: the first column (p, q, r3) of
            // the double-shifted product is formed at m. The search stops where h(m, m-1) is
            // negligible next to it, and the column is normalised there by its 1-norm sigma.
            double p = 0.0;
            double q = 0.0;
            double r3 = 0.0;
            for (;; --m) {
                const double zz = h(m, m);
                const double r = x - zz;
                const double s = y - zz;
                q = h(m + 1, m + 1) - zz - r - s;
                r3 = h(m + 2, m + 1);
                const double hh = h(m + 1, m);
                // Both branches give the same direction: the second is the first divided by hh,
                // which avoids overflow when |hh| > 1.
                if (std::fabs(hh) <= 1.0) {
                    p = h(m, m + 1) * hh + (r * s - w);
                    q = q * hh;
                    r3 = r3 * hh;
                } else {
                    p = (r * s - w) / hh + h(m, m + 1);
                }
                if (m == l) break;
                const double lhs = std::fabs(h(m, m - 1)) * (std::fabs(q) + std::fabs(r3));
                const double rhs = eps * std::fabs(p) *
                                   (std::fabs(h(m - 1, m - 1)) + std::fabs(zz) + std::fabs(h(m + 1, m + 1)));
                const double sigma = std::fabs(p) + std::fabs(q) + std::fabs(r3);
                if (lhs <= rhs && sigma > sfmin) {
                    p = p / sigma;
                    q = q / sigma;
                    r3 = r3 / sigma;
                    break;
                }
            }

            // Clears the bulge entries that the previous sweep left in columns it did not rewrite.
            for (int32_t i = m + 2; i <= en; ++i) h(i, i - 2) = 0.0;
            for (int32_t i = m + 3; i <= en; ++i) h(i, i - 3) = 0.0;

            // Chases the bulge from m to na; the last step uses a two-component vector (r3 = 0).
            for (int32_t k = m; k <= na; ++k) {
                const bool last = k == na;
                double rx = 0.0;
                double ry = 0.0;
                double rz = 0.0;
                double rq = 0.0;
                double rr = 0.0;
                // The sign of s matches p, so p + s does not cancel. Negating h(k, k-1) when l !=
                // m keeps the negligible entry consistent with the reflection it lies outside.
                if (k == m) {
                    const double s = with_sign_of(std::sqrt(p * p + q * q + r3 * r3), p);
                    if (std::fabs(s) <= sfmin) continue;
                    if (l != m) h(k, k - 1) = -h(k, k - 1);
                    p = p + s;
                    rx = p / s;
                    ry = q / s;
                    rz = r3 / s;
                    rq = q / p;
                    rr = r3 / p;
                } else {
                    // The vector is scaled by its 1-norm mu so its squares do not overflow. h(k,
                    // k-1) gets -mu * s, the value the reflection would produce there.
                    p = h(k, k - 1);
                    q = h(k + 1, k - 1);
                    r3 = last ? 0.0 : h(k + 2, k - 1);
                    const double mu = std::fabs(p) + std::fabs(q) + std::fabs(r3);
                    if (mu <= sfmin) continue;
                    const double inverse_mu = 1.0 / mu;
                    p = p * inverse_mu;
                    q = q * inverse_mu;
                    r3 = r3 * inverse_mu;
                    const double s = with_sign_of(std::sqrt(p * p + q * q + r3 * r3), p);
                    h(k, k - 1) = -mu * s;
                    p = p + s;
                    const double inverse_s = 1.0 / s;
                    rx = p * inverse_s;
                    ry = q * inverse_s;
                    rz = r3 * inverse_s;
                    const double inverse_p = 1.0 / p;
                    rq = q * inverse_p;
                    rr = r3 * inverse_p;
                }
                if (!last) {
                    reflect3(mats, k, en, rx, ry, rz, rq, rr);
                } else if (k > kRotationThreshold && n - k > kRotationThreshold) {
                    // With rx = 1 + p/s, the arguments are cosine -p/s and sine -q/s, taken from
                    // the values before p += s.
                    rotate2(mats, k, en, 1.0 - rx, -ry);
                } else {
                    reflect2(mats, k, en, rx, ry, rq);
                }
            }
        }
    }

    // A zero Hessenberg part leaves H and Z unchanged and skips both vector phases.
    if (norm == 0.0) {
        E1POP("De5crh ");
        return;
    }
    // back_substitute must run first: transform_vectors reads the vectors it leaves in H.
    back_substitute(h, n, wr, wi, norm, sfmin);
    transform_vectors(h, z, n, low, igh);
    E1POP("De5crh ");
}

}  // namespace eigen
