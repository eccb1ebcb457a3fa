#pragma once
// What a producer fills before it calls the table printer, and the KIND codes.

#include <bit>
#include <cstdint>

#include "platform/core/arrays.h"
#include "state/capacity.h"
#include "state/model_state.h"

namespace state {

inline core::Matrix<float, MAX_TABLE_ROWS, MAX_TABLE_COLS> TABLE;
inline core::Vector<int32_t, MAX_TABLE_ROWS> ROW_NUMBERS;
inline core::Vector<Label, MAX_TABLE_ROWS> ROW_LABELS;
inline core::Vector<Label, MAX_TABLE_COLS> COL_LABELS;
using ColumnNames = core::Vector<Label, MAX_TABLE_COLS>;

// An empty cell, drawn "--" (bits 0x4CEB79A3, 123456792.0).
inline const float BLANK_CELL = std::bit_cast<float>(0x4CEB79A3u);
// A missing value, drawn "?" and skipped by the chart series.
constexpr float NO_VALUE = 1234567.875f;
// The row number of the long-run row, labelled "{ > }".
constexpr int32_t LIMIT_ROW = 12345678;

constexpr int32_t KIND_FORECAST = 1;
constexpr int32_t KIND_OC_DESIRED = 7;
constexpr int32_t KIND_OC_WEIGHTS = 8;
constexpr int32_t KIND_OC_STATE = 9;
constexpr int32_t KIND_OC_CONTROL = 10;
constexpr int32_t KIND_EIGEN_REAL = 13;
constexpr int32_t KIND_EIGEN_COMPLEX = 16;
constexpr int32_t KIND_Q_MATRIX = 17;
constexpr int32_t KIND_I_MINUS_A = 18;
constexpr int32_t KIND_I_MINUS_A_INV = 19;
constexpr int32_t KIND_INITIAL_COUNTS = 20;
constexpr int32_t KIND_INITIAL_RATES = 22;

void reset_table_request();

}  // namespace state
