#pragma once
// The state flags through which the menu actions learn what has been done. Written on the GUI
// thread, except WAIT_ENTER, DATA_UNIT and INFO_YPIXELS, which the main program writes at start-up.

#include <atomic>
#include <cstdint>

namespace state {

inline bool FILE_OPEN = false;      // a data file is chosen and opened on DATA_UNIT
inline bool DATA_READ = false;      // the data file has been read completely
inline bool GIVEN_AS_RATES = true;  // the transitions were given as rates
inline bool RATES_READY = true;     // TRANSITION holds rates
inline bool OPT_SOLVED = false;     // an optimal-control solution exists for the data on hand
// The initial data of the current file have been shown (COEFF_A and the leaving rates are set).
inline bool INITIAL_DATA_SHOWN = false;
inline std::atomic<bool> WAIT_ENTER{false};  // the start screen waits for Enter

inline bool STOCK_CHART_REQ = false;
inline bool OUTFLOW_CHART_REQ = false;
inline bool Q_CHART_REQ = false;

inline std::atomic<int32_t> DATA_UNIT{0};  // 8 once start-up has passed the Enter wait
inline int32_t INFO_UNIT = 10;
inline std::atomic<int32_t> INFO_YPIXELS{0};  // drawing-surface height of the information window

constexpr int32_t INFO_WINDOW = 10;

// Back to the values at program start (tests).
void reset_flags();

}  // namespace state
