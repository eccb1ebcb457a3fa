#pragma once
// One page of a result table, drawn in the page window (unit 63): the titles, the date line, the
// column headers, a grid of 80 x 20-pixel cells with their texts and the prompt; the page waits for
// a left click (without Shift or Ctrl) and closes its window. DRAW_SHELLS2 draws the pages of kinds
// 1 to 3, DRAW_SHELLS3 those of kinds 4 to 24.

#include <cstdint>
#include <span>

#include "platform/core/arrays.h"
#include "platform/core/fixed_text.h"
#include "state/capacity.h"
#include "state/model_state.h"

namespace display {

constexpr int32_t PAGE_UNIT = 63;
constexpr int NOTE_LENGTH = 100;

using PageHeaders = core::Vector<state::Label, state::PAGE_COLUMNS>;
// Column 1 the row numbers of the page's rows, columns 2.. their values: the first columns of
// PLOT_SERIES.
using PageBuffer = core::LeadingColumns<float, state::MAX_TABLE_ROWS, state::PAGE_COLUMNS>;
using ContinuationNote = core::FixedText<NOTE_LENGTH>;
// The names of the page's rows, the page's first row first (kinds 20 and 22 show them).
using RowNames = std::span<const state::Label>;

// PAGE_ROWS: rows on the page (1..200); PAGE_COLS: columns including the label column (2..12).
// A page outside these bounds, or of a kind outside 1..24, is not drawn. Returns after the click,
// with the page window closed; the frame keeps the 820 x 650 interior the page gave it.
void DRAW_SHELLS2(int32_t PAGE_ROWS, int32_t PAGE_COLS, const PageHeaders& PAGE_HEADERS,
                  const PageBuffer& BUFFER, const ContinuationNote& CONTINUATION_NOTE, bool WIDE_HEADERS,
                  bool LFLAG, int32_t KIND, RowNames ROW_NAMES);
void DRAW_SHELLS3(int32_t PAGE_ROWS, int32_t PAGE_COLS, const PageHeaders& PAGE_HEADERS,
                  const PageBuffer& BUFFER, const ContinuationNote& CONTINUATION_NOTE, bool WIDE_HEADERS,
                  bool LFLAG, int32_t KIND, RowNames ROW_NAMES);

// Parts of the page that DRAW_SHELLS2 / DRAW_SHELLS3 is drawing, in the active window:
// the date line, the headers and every cell;
void PRINTINDEC2(bool WIDE_HEADERS, int32_t KIND);
void PRINTINDEC3(bool WIDE_HEADERS, int32_t KIND);
// one cell: CELL_INDEX (from 0) places the box, row by row; CELL_NUMBER (from 1) selects the text,
// 0 draws the box alone.
void PRINTBOX2(int16_t CELL_INDEX, int16_t CELL_NUMBER, bool WIDE_HEADERS);
void PRINTBOX3(int16_t CELL_INDEX, int16_t CELL_NUMBER, bool WIDE_HEADERS);

}  // namespace display
