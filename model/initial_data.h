#pragma once
// The initial data: the model as read, shown as result tables; counts of people turned into
// transition and leaving rates; the coefficient matrix COEFF_A; the names of the chart series.

#include <cstdint>

namespace model {

// SHOWDATA(CHECKED): the action of "Ε&μφάνιση αρχικών στοιχείων" (CHECKED is not used).
// A file of counts is first shown as the counts table (KIND_INITIAL_COUNTS) with its totals and
// then converted to rates (each count divided by its row's total, leavers included); a stage
// whose row total is 0 cannot be converted and the action is refused with a box naming it. Then
// the rates table (KIND_INITIAL_RATES), COEFF_A, the leaving rates in LEAVERS, the series names;
// OPT_SOLVED := false and INITIAL_DATA_SHOWN := true.
void SHOWDATA(int32_t CHECKED);

}  // namespace model
