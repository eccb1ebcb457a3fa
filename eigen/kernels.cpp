/*
 * Strided kernels for real and complex vectors: swap, copy, scale, rotate, axpy, sums of
 * magnitudes, index of the maximum, 2-norm and a scaled complex division. Where start() is used, a
 * negative stride begins at the far end and walks back toward element 0. A count of n ≤ 0 does
 * nothing or returns 0.
 */
#include "eigen/kernels.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "eigen/machine.h"

namespace eigen {

namespace {

// Position (0-based) of the first element visited by a walk of n elements with stride inc.
std::ptrdiff_t start(int32_t n, int32_t inc) {
    // Example: n = 3 and inc = -2 start at 4, then visit 2 and 0.
    return inc < 0 ? static_cast<std::ptrdiff_t>(1 - n) * inc : 0;
}

}  // namespace

void VEC_SWAP_COMPLEX(int32_t n, Complex* zx, int32_t incx, Complex* zy, int32_t incy) {
    if (n <= 0) return;
    std::ptrdiff_t ix = start(n, incx);
    std::ptrdiff_t iy = start(n, incy);
    for (int32_t i = 0; i < n; ++i, ix += incx, iy += incy) std::swap(zx[ix], zy[iy]);
}

double VEC_NORM2_COMPLEX(int32_t n, const Complex* zx, int32_t incx) {
    // The thresholds come from DMACH(1), DMACH(2) and DMACH(4). Scaling keeps the squares of large
    // entries from overflowing and those of small entries from underflowing.
    const double c_lo = std::sqrt(DMACH(1) / DMACH(4));
    const double c_hi = std::sqrt(DMACH(2) * DMACH(4));
    if (n < 1 || incx < 0) return 0.0;
    // A stride of 0 means the same element n times, so the norm is sqrt(n) times its modulus.
    if (incx == 0) {
        const double re = zx[0].real();
        const double im = zx[0].imag();
        return std::sqrt(static_cast<double>(n)) * std::sqrt(re * re + im * im);
    }
    auto scaled = [&](double f, double g) {
        double sum = 0.0;
        std::ptrdiff_t ix = 0;
        for (int32_t i = 0; i < n; ++i, ix += incx) {
            const double re = zx[ix].real() * f;
            const double im = zx[ix].imag() * f;
            sum += re * re + im * im;
        }
        return g * std::sqrt(sum);
    };
    double sum = 0.0;
    std::ptrdiff_t ix = 0;
    for (int32_t i = 0; i < n; ++i, ix += incx) {
        sum += std::fabs(zx[ix].real()) + std::fabs(zx[ix].imag());
        // A first pass sums |re| + |im|. Once it passes c_hi, the norm is recomputed with every
        // value shrunk by c_lo/c_hi, and the result is multiplied back.
        if (sum > c_hi) return scaled(c_lo / c_hi, c_hi / c_lo);
    }
    // A total below n*c_lo means the entries are small enough for their squares to underflow, so
    // they are scaled up before squaring.
    if (sum < static_cast<double>(n) * c_lo) return scaled(1.0 / (DMACH(4) * c_lo), DMACH(4) * c_lo);
    return scaled(1.0, 1.0);
}

void VEC_SCALE_COMPLEX_BY_REAL(int32_t n, double da, Complex* zx, int32_t incx) {
    if (n <= 0) return;
    std::ptrdiff_t ix = start(n, incx);
    for (int32_t i = 0; i < n; ++i, ix += incx) zx[ix] = Complex(da * zx[ix].real(), da * zx[ix].imag());
}

int32_t VEC_INDEX_MAX_ABS(int32_t n, const double* dx, int32_t incx) {
    if (n < 1) return 0;
    if (n == 1) return 1;
    int32_t best = 1;
    double largest = std::fabs(dx[0]);
    std::ptrdiff_t ix = incx;
    for (int32_t i = 2; i <= n; ++i, ix += incx) {
        const double v = std::fabs(dx[ix]);
        // The strict comparison keeps the earliest index among equal maxima; the result is
        // 1-based.
        if (v > largest) {
            best = i;
            largest = v;
        }
    }
    return best;
}

void VEC_SCALE_COMPLEX(int32_t n, Complex za, Complex* zx, int32_t incx) {
    if (n <= 0) return;
    const double ar = za.real();
    const double ai = za.imag();
    std::ptrdiff_t ix = start(n, incx);
    for (int32_t i = 0; i < n; ++i, ix += incx) {
        const double xr = zx[ix].real();
        const double xi = zx[ix].imag();
        zx[ix] = Complex(ar * xr - ai * xi, ai * xr + ar * xi);
    }
}

void VEC_COPY_REAL(int32_t n, const double* dx, int32_t incx, double* dy, int32_t incy) {
    if (n <= 0) return;
    if (incx == 1 && incy == 1) {
        // Example: n = 16 copies m = 2 single elements, then two blocks of seven.
        const int32_t m = n % 7;
        for (int32_t i = 0; i < m; ++i) dy[i] = dx[i];
        for (int32_t i = m; i < n; i += 7)
            for (int32_t k = 0; k < 7; ++k) dy[i + k] = dx[i + k];
        return;
    }
    std::ptrdiff_t ix = start(n, incx);
    std::ptrdiff_t iy = start(n, incy);
    for (int32_t i = 0; i < n; ++i, ix += incx, iy += incy) dy[iy] = dx[ix];
}

void VEC_ROTATE_REAL(int32_t n, double* dx, int32_t incx, double* dy, int32_t incy, double c, double s) {
    if (n <= 0) return;
    std::ptrdiff_t ix = start(n, incx);
    std::ptrdiff_t iy = start(n, incy);
    for (int32_t i = 0; i < n; ++i, ix += incx, iy += incy) {
        const double x = dx[ix];
        const double y = dy[iy];
        dx[ix] = c * x + s * y;
        // Plane rotation: each pair (x, y) becomes (c x + s y, c y - s x).
        dy[iy] = c * y - s * x;
    }
}

void COMPLEX_DIVIDE_SCALED(double ar, double ai, double br, double bi, double& cr, double& ci) {
    // Dividing all four parts by |br| + |bi| keeps the squares in d from overflowing. Example:
    // (1+0i)/(0+2i) gives s = 2, d = 1, cr = 0 and ci = -0.5.
    const double s = std::fabs(br) + std::fabs(bi);
    const double ars = ar / s;
    const double ais = ai / s;
    const double brs = br / s;
    const double bis = bi / s;
    const double d = brs * brs + bis * bis;
    cr = (ars * brs + ais * bis) / d;
    ci = (ais * brs - ars * bis) / d;
}

double VEC_SUM_ABS_REAL(int32_t n, const double* x, int32_t incx) {
    if (n <= 0) return 0.0;
    double sum = 0.0;
    if (incx == 1) {
        const int32_t m = n % 6;
        for (int32_t i = 0; i < m; ++i) sum += std::fabs(x[i]);
        for (int32_t i = m; i < n; i += 6)
            for (int32_t k = 0; k < 6; ++k) sum += std::fabs(x[i + k]);
        return sum;
    }
    // For a positive incx this equals n; for example, n = 4 and incx = 3 give 14/3 = 4 steps, at
    // 0, 3, 6 and 9.
    const int32_t steps = (n * incx + incx - 1) / incx;
    std::ptrdiff_t ix = 0;
    for (int32_t i = 0; i < steps; ++i, ix += incx) sum += std::fabs(x[ix]);
    return sum;
}

void VEC_AXPY_COMPLEX(int32_t n, Complex za, const Complex* x, int32_t incx, Complex* y, int32_t incy) {
    if (n <= 0) return;
    const double ar = za.real();
    const double ai = za.imag();
    // A zero multiplier returns before any element is read, so y is untouched.
    if (std::fabs(ar) + std::fabs(ai) == 0.0) return;
    std::ptrdiff_t ix = start(n, incx);
    std::ptrdiff_t iy = start(n, incy);
    for (int32_t i = 0; i < n; ++i, ix += incx, iy += incy) {
        const double xr = x[ix].real();
        const double xi = x[ix].imag();
        y[iy] = Complex(y[iy].real() + (ar * xr - ai * xi), y[iy].imag() + (ar * xi + ai * xr));
    }
}

double VEC_SUM_ABS_COMPLEX(int32_t n, const Complex* x, int32_t incx) {
    if (n <= 0) return 0.0;
    double sum = 0.0;
    std::ptrdiff_t ix = start(n, incx);
    for (int32_t i = 0; i < n; ++i, ix += incx) {
        // Adds |re| + |im| for each element, not the modulus.
        sum += std::fabs(x[ix].imag());
        sum += std::fabs(x[ix].real());
    }
    return sum;
}

}  // namespace eigen
