#pragma once
// Views of vectors and column-major matrices indexed from 1, as the pipeline counts.
//
// A view of a column-major matrix with a leading dimension, indexed from 1 as the pipeline counts:
// element (i, j) lies at (i - 1) + (j - 1) * ld.

#include <cstddef>
#include <cstdint>

namespace eigen {

template <typename T>
struct ColumnMajor {
    T* data;
    int32_t ld;
    T& operator()(int32_t i, int32_t j) const {
        return data[static_cast<std::ptrdiff_t>(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * ld];
    }
    // Pointer to element (i, j), for the kernels.
    T* at(int32_t i, int32_t j) const { return &(*this)(i, j); }
};

template <typename T>
ColumnMajor<T> column_major(T* data, int32_t ld) {
    return ColumnMajor<T>{data, ld};
}

// A vector indexed from 1: v[i] is element i.
template <typename T>
struct OneBased {
    T* data;
    T& operator[](int32_t i) const { return data[static_cast<std::ptrdiff_t>(i) - 1]; }
};

template <typename T>
OneBased<T> one_based(T* data) {
    return OneBased<T>{data};
}

}  // namespace eigen
