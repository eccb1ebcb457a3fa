#pragma once
// The single-precision matrices of the tracking controller and their products, with every product
// and every partial sum rounded to single precision in a fixed order, and the terms that can only
// be zero left out.

#include <cstddef>
#include <vector>

namespace model {

// A single-precision matrix (a vector is one column) sized for one call, indexed from 1 and stored
// column by column; every element starts at +0.
class SingleMatrix {
public:
    SingleMatrix(int rows, int cols)
        : rows_(rows), cols_(cols), v_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0f) {}
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    float& operator()(int i, int j = 1) { return v_[index(i, j)]; }
    float operator()(int i, int j = 1) const { return v_[index(i, j)]; }
    float* column(int j) { return v_.data() + index(1, j); }
    const float* column(int j) const { return v_.data() + index(1, j); }
    // Every element a finite number.
    bool finite() const;

private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows_);
    }
    int rows_, cols_;
    std::vector<float> v_;
};

// Which terms a product forms.
enum class ProductTerms {
    Every,    // every a(i, k) b(k, j)
    NonZero,  // those without a zero factor, where that gives the same bits (below)
};

// a · b. Every element sums its terms a(i, k) b(k, j) in increasing order of k into an accumulator
// that starts at +0; each product and each partial sum is rounded to single precision (never
// fused). The elements of a column are independent, so they are formed side by side, each by the
// same operations in the same order.
//
// With ProductTerms::NonZero, and when every element of both factors is a finite number, a term
// with a zero factor is left out: it is ±0, and adding ±0 leaves the accumulator as it is, because
// an accumulator that starts at +0 is never −0 (x + (−x) and +0 + (−0) are +0 in the processor's
// default rounding; the program keeps subnormal results). Where a factor holds an infinity or a
// NaN every term is formed, since 0 · ∞ is NaN. The result is the same bit for bit either way; the
// structure of the controller's matrices (F has one nonzero block, D two identity blocks) makes most
// terms zero.
//
// The elements are formed eight at a time where the processor has AVX (checked at run time), else
// four at a time; ProductLanes::Four asks for four everywhere (the same bits either way).
enum class ProductLanes { Widest, Four };
SingleMatrix multiply(const SingleMatrix& a, const SingleMatrix& b, ProductTerms terms,
                      ProductLanes lanes = ProductLanes::Widest);
inline SingleMatrix operator*(const SingleMatrix& a, const SingleMatrix& b) {
    return multiply(a, b, ProductTerms::NonZero);
}

SingleMatrix transpose(const SingleMatrix& a);

}  // namespace model
