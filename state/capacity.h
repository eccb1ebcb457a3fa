#pragma once
// The limits of the model and its displays. Arrays are sized from these; every input is checked
// against them before anything is written.

namespace state {

constexpr int MAX_STAGES = 55;            // N
constexpr int MAX_TABLE_ROWS = 200;       // rows of a result table
constexpr int MAX_TABLE_COLS = 113;       // columns of a result table: 2N + 3 at N = 55
constexpr int MAX_PERIODS = 198;          // forecast horizon M (M + 2 table rows)
constexpr int MAX_HORIZON = 199;          // control horizon T
constexpr int MAX_STATE = 2 * MAX_STAGES; // state components of the controller
constexpr int PAGE_COLUMNS = 12;          // page buffer: label column + 11 data columns
constexpr int MAX_SERIES = MAX_STAGES + 1;  // chart series: the stages and their total
constexpr int MAX_CHOSEN_SERIES = 8;
constexpr int LABEL_LENGTH = 20;          // row, column and series labels

}  // namespace state
