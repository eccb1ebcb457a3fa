/*
 * Wraps the eigensystem pipeline. DEVCRG rewrites the MATH work options, allocates zero-filled
 * work arrays sized from N, hands them to DE8CRG and then restores the options. DEPIRG allocates N
 * complex values and delegates to DE2IRG. Each routine brackets its work with E1PSH/E1POP, records
 * argument errors through E1MES and goes on only when N1RTY(0) reports none. DE2IRG forms the
 * residual A x − λ x for each of the first NEVAL eigenpairs and keeps the largest scaled quotient.
 */
#include "eigen/entry_points.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "eigen/column_major.h"
#include "eigen/error_package.h"
#include "eigen/error_text.h"
#include "eigen/machine.h"
#include "eigen/option_store.h"
#include "eigen/pipeline.h"

namespace eigen {

namespace {

// Requests above this size are refused without asking the allocator.
constexpr int64_t kMaxWorkBytes = int64_t{1} << 36;
// Rows and columns per tile in DE2IRG's product. For each row, the column order stays ascending,
// so the sums equal an untiled loop.
constexpr int32_t kBlock = 64;

// Work storage for the duration of one call, zero-filled; a negative count is taken as 0.
template <typename T>
class WorkStorage {
public:
    explicit WorkStorage(int64_t count) {
        if (count < 0) count = 0;
        // The limit is 2^36 bytes, so 2^33 doubles at most. A larger count leaves ok() false
        // without calling the allocator.
        if (count > kMaxWorkBytes / static_cast<int64_t>(sizeof(T))) return;
        try {
            data_ = std::make_unique<T[]>(static_cast<std::size_t>(count));
            ok_ = true;
        } catch (const std::bad_alloc&) {
            ok_ = false;
        }
    }
    bool ok() const { return ok_; }
    T* data() { return data_.get(); }

private:
    std::unique_ptr<T[]> data_;
    bool ok_ = false;
};

constexpr std::string_view kStorageMessage =
    "The required storage cannot be allocated.  The specified N may be too large, where N = %(I1).";

// Records a terminal error (code 2) with N as its first integer.
void record_storage_failure(int32_t n) {
    E1MES(ERR_TERMINAL, -1, " ");
    ERR_STORE_INT(1, n);
    E1MES(ERR_TERMINAL, 2, kStorageMessage);
}

using WorkOption = std::array<int32_t, 8>;
constexpr std::array<int32_t, 1> kWorkOption{1};

}  // namespace

void DEVCRG(int32_t n, const double* a, int32_t lda, Complex* eigenvalues, Complex* eigenvectors, int32_t ldevec) {
    E1PSH("DEVCRG ");
    // Reads option 1 into values, then copies entries 0 and 1 into 2 and 3, and 4 and 5 into 6 and
    // 7, before putting them back.
    WorkOption values{};
    IUMAG("MATH", 2, IUMAG_GET, 1, kWorkOption, values);
    const WorkOption saved = values;
    values[2] = values[0];
    values[3] = values[1];
    values[6] = values[4];
    values[7] = values[5];
    IUMAG("MATH", 2, IUMAG_PUT, 1, kWorkOption, values);

    if (n < 1) {
        ERR_STORE_INT(1, n);
        E1MES(ERR_TERMINAL, 1, "The argument N = %(I1).  The order of the matrix must be at least 1. ");
    }
    // An N below 1 recorded just above makes N1RTY(0) nonzero, so nothing is allocated.
    if (N1RTY(0) == 0) {
        // Each work matrix gets N plus work_extra_rows(...) rows, computed from the copied entries
        // 2 and 3. z_work has one column more than a_work.
        const int64_t rows = static_cast<int64_t>(n) + work_extra_rows(n, values[2], values[3]);
        WorkStorage<double> a_work(rows * n);
        WorkStorage<double> z_work(rows * (static_cast<int64_t>(n) + 1));
        WorkStorage<double> r_work(int64_t{6} * n);
        WorkStorage<int32_t> i_work(n);
        // A single failed allocation skips DE8CRG entirely. The unique_ptr members free whatever
        // did succeed.
        if (!a_work.ok() || !z_work.ok() || !r_work.ok() || !i_work.ok()) {
            record_storage_failure(n);
        } else {
            DE8CRG(n, a, lda, eigenvalues, eigenvectors, ldevec, a_work.data(), z_work.data(), r_work.data(),
                   i_work.data());
        }
    }
    E1POP("DEVCRG ");
    // Puts back the options exactly as they were read at entry, after E1POP.
    WorkOption restore = saved;
    IUMAG("MATH", 2, IUMAG_PUT, 1, kWorkOption, restore);
}

double DEPIRG(int32_t n, int32_t neval, const double* a, int32_t lda, const Complex* eigenvalues,
              const Complex* eigenvectors, int32_t ldevec) {
    E1PSH("DEPIRG ");
    // Stays DMACH(2) when N is invalid or the allocation fails.
    double result = DMACH(2);
    if (n <= 0) {
        ERR_STORE_INT(1, n);
        E1MES(ERR_TERMINAL, 1, "The argument N = %(i1).  The order of the matrix must be at least 1.");
    } else {
        WorkStorage<Complex> work(n);
        if (!work.ok()) {
            record_storage_failure(n);
        } else {
            result = DE2IRG(n, neval, a, lda, eigenvalues, eigenvectors, ldevec, work.data());
        }
    }
    E1POP("DEPIRG ");
    return result;
}

double DE2IRG(int32_t n, int32_t neval, const double* a_data, int32_t lda, const Complex* eigenvalues,
              const Complex* eigenvectors, int32_t ldevec, Complex* work) {
    E1PSH("DE2IRG ");
    double result = DMACH(2);
    // Returns at once, because the checks below compare against N.
    if (n < 1) {
        ERR_STORE_INT(1, n);
        E1MES(ERR_TERMINAL, 1, "The argument N = %(I1).  The order of the matrix must be at least 1.");
        E1POP("DE2IRG ");
        return result;
    }
    if (lda < n) {
        ERR_STORE_INT(1, lda);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 2,
              "The argument LDA = %(I1).  The leading dimension of the matrix must be at least the order of the "
              "matrix, N = %(I2).");
    }
    if (ldevec < n) {
        ERR_STORE_INT(1, ldevec);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 3,
              "The argument LDEVEC = %(I1).  The leading dimension of the eigenvector matrix must be at least "
              "the order of the matrix, N = %(I2).");
    }
    if (neval < 1 || neval > n) {
        ERR_STORE_INT(1, neval);
        ERR_STORE_INT(2, n);
        E1MES(ERR_TERMINAL, 4,
              "The argument NEVAL = %(I1).  The number of eigenvalue/eigenvector pairs on which the calculation "
              "of the performance index is based must be greater than 0 and less than or equal to N = %(I2).");
    }
    // The LDA, LDEVEC and NEVAL errors are all recorded before this single check stops the
    // routine.
    if (N1RTY(0) > 0) {
        E1POP("DE2IRG ");
        return result;
    }
    const double eps = DMACH(4);
    const auto a = column_major(a_data, lda);
    double norm = 0.0;
    // The largest absolute column sum, which is the 1-norm of A.
    for (int32_t j = 1; j <= n; ++j) {
        const double s = VEC_SUM_ABS_REAL(n, a.at(1, j), 1);
        if (!(s < norm)) norm = s;
    }
    // A zero norm would divide by zero in the quotient below, so the routine warns and returns
    // DMACH(2).
    if (norm == 0.0) {
        E1MES(ERR_WARNING, 3, "The argument matrix A is zero.");
        E1POP("DE2IRG ");
        return DMACH(2);
    }

    // Viewed as pairs of doubles, real part first.
    double* const w = reinterpret_cast<double*>(work);
    result = 0.0;
    for (int32_t j = 1; j <= neval; ++j) {
        const Complex lambda = eigenvalues[j - 1];
        const Complex* x = eigenvectors + static_cast<std::ptrdiff_t>(j - 1) * ldevec;
        // work accumulates A x afresh for each eigenpair.
        std::fill(w, w + 2 * static_cast<std::ptrdiff_t>(n), 0.0);
        for (int32_t kb = 1; kb <= n; kb += kBlock) {
            const int32_t ke = std::min(kb + kBlock - 1, n);
            for (int32_t ib = 1; ib <= n; ib += kBlock) {
                const int32_t ie = std::min(ib + kBlock - 1, n);
                for (int32_t k = kb; k <= ke; ++k) {
                    const double xr = x[k - 1].real();
                    const double xi = x[k - 1].imag();
                    const double* column = a.at(1, k);
                    for (int32_t i = ib; i <= ie; ++i) {
                        w[2 * (i - 1)] += column[i - 1] * xr;
                        w[2 * (i - 1) + 1] += column[i - 1] * xi;
                    }
                }
            }
        }
        // Turns work into the residual A x − λ x.
        VEC_AXPY_COMPLEX(n, Complex(-lambda.real(), -lambda.imag()), x, 1, work, 1);
        const double r = VEC_SUM_ABS_COMPLEX(n, work, 1);
        const double v = VEC_SUM_ABS_COMPLEX(n, x, 1);
        // A zero vector would divide by zero, so the routine warns and returns DMACH(2) even if
        // some pairs are already done.
        if (v == 0.0) {
            ERR_STORE_INT(1, j);
            E1MES(ERR_WARNING, 2, "Eigenvector number %(I1) is zero.");
            E1POP("DE2IRG ");
            return DMACH(2);
        }
        // Example: r = 1e-12, norm = 2, v = 1, eps = 2.2e-16, n = 10 gives a denominator of
        // 4.4e-14, so q ≈ 22.7, which is good.
        const double q = r / norm / v / 10.0 / eps / static_cast<double>(n);
        // A quotient that is not a number makes the whole index not a number: it must never pass as
        // a good index.
        if (IS_NAN(q) || IS_NAN(result)) {
            result = IS_NAN(result) ? result : q;
        } else if (!(q < result)) {
            result = q;
        }
    }
    // The warning leaves the index unchanged; the caller still gets the poor or NaN value.
    if (result > PERF_INDEX_LIMIT || IS_NAN(result)) {
        ERR_STORE_REAL(1, result);
        E1MES(ERR_WARNING, 1, "The performance index = %(D1).  A value greater than 100 is considered poor.");
    }
    E1POP("DE2IRG ");
    return result;
}

}  // namespace eigen
