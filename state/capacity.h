#pragma once
// The limits of the model and its displays. Arrays are sized from these; every input is checked
// against them before anything is written.

#include <algorithm>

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
// PLOT_SERIES: the series of a chart, and the table printer's page buffer in its first columns.
constexpr int PLOT_SERIES_COLUMNS = std::max(PAGE_COLUMNS, MAX_SERIES);
constexpr int LABEL_LENGTH = 20;          // row, column and series labels

// The controller's arrays hold both of their layouts at the largest sizes: XTRAJ the 2N components
// of the states of periods 0..T (the desired states of periods 1..T as read); WEIGHTS the 2N weights
// of periods 1..T as read (period, weight), then the N controls of periods 1..T (stage, period).
constexpr int XTRAJ_ROWS = MAX_STATE;
constexpr int XTRAJ_COLS = MAX_HORIZON + 1;
constexpr int WEIGHTS_ROWS = std::max(MAX_HORIZON, MAX_STAGES);
constexpr int WEIGHTS_COLS = std::max(MAX_STATE, MAX_HORIZON);

}  // namespace state
