#pragma once
// The table printer: every result table reaches the planner through PRINTNNN, which cuts the table
// of the request (state/table_request.h) into pages of at most 11 data columns and a fixed number of
// rows, and shows them one after another (display/table_pages.h), each until the user clicks it.

#include <cstdint>

#include "state/table_request.h"

namespace display {

// Shows rows 1..NROWS and columns 1..NCOLS of TABLE as a table of the given KIND (1..24), with the
// row numbers of ROW_NUMBERS, the row names of ROW_LABELS (kinds 20 and 22) and the column headers
// NAMES. LFLAG: row numbers without the ordinal "η" (with kind 1 also the header "Ετη").
// Returns after the last page has been clicked away; the page buffer PLOT_SERIES then holds the
// last page. The request is copied at the call, so producers may refill it while pages are shown.
// NCOLS and NROWS above the capacity of TABLE are cut to it; a table without rows or columns, or of
// an unknown kind, shows nothing. One table at a time: the menu starts no second program routine
// while a page waits for its click.
void PRINTNNN(int32_t NCOLS, int32_t NROWS, int32_t KIND, bool LFLAG, const state::ColumnNames& NAMES);

}  // namespace display
