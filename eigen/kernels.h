#pragma once
// Level-1 vector kernels of the eigen pipeline and of the performance index. Vectors are given by
// their first element, a count n and a stride inc; element i (1..n) of a vector with a positive
// stride is at position 1 + (i - 1) * inc, with a negative stride the walk starts at position
// 1 + (1 - n) * inc. A complex element is two doubles, real part first; strides count elements.
// Every routine with a count does nothing for n <= 0. None records an error.

#include <complex>
#include <cstdint>

namespace eigen {

using Complex = std::complex<double>;

// Exchanges zx(i) and zy(i).
void VEC_SWAP_COMPLEX(int32_t n, Complex* zx, int32_t incx, Complex* zy, int32_t incy);
// sqrt(sum(re^2 + im^2)), scaled to avoid overflow and underflow.
double VEC_NORM2_COMPLEX(int32_t n, const Complex* zx, int32_t incx);
// zx(i) = (da * re, da * im).
void VEC_SCALE_COMPLEX_BY_REAL(int32_t n, double da, Complex* zx, int32_t incx);
// The first i with |dx(i)| largest; 0 when n < 1. The stride must be at least 1.
int32_t VEC_INDEX_MAX_ABS(int32_t n, const double* dx, int32_t incx);
// zx(i) = za * zx(i).
void VEC_SCALE_COMPLEX(int32_t n, Complex za, Complex* zx, int32_t incx);
// dy(i) = dx(i); dx and dy may be the same array.
void VEC_COPY_REAL(int32_t n, const double* dx, int32_t incx, double* dy, int32_t incy);
// (dx(i), dy(i)) := (c * dx(i) + s * dy(i), c * dy(i) - s * dx(i)).
void VEC_ROTATE_REAL(int32_t n, double* dx, int32_t incx, double* dy, int32_t incy, double c, double s);
// (cr, ci) = (ar + i ai) / (br + i bi), scaled; the outputs may alias the inputs.
void COMPLEX_DIVIDE_SCALED(double ar, double ai, double br, double bi, double& cr, double& ci);

// Sum of |x(i)|. The stride must be at least 1.
double VEC_SUM_ABS_REAL(int32_t n, const double* x, int32_t incx);
// y(i) := y(i) + za * x(i); nothing when |Re za| + |Im za| = 0.
void VEC_AXPY_COMPLEX(int32_t n, Complex za, const Complex* x, int32_t incx, Complex* y, int32_t incy);
// Sum of |Im x(i)| + |Re x(i)|.
double VEC_SUM_ABS_COMPLEX(int32_t n, const Complex* x, int32_t incx);

}  // namespace eigen
