/*
 * Runs the stability analysis of the coefficient matrix COEFF_A. It first refuses a matrix with a
 * non-finite entry, then copies the N×N block into a column-major double buffer and passes that
 * buffer to the eigen library, which fills the eigenvalue and eigenvector arrays. The eigenvalues
 * are rounded to single precision, parts near zero are cleared, and they go into TABLE as a real
 * or a complex table for PRINTNNN. Last, the largest modulus decides the verdict drawn in the
 * information window.
 */
#include "model/stability.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "display/table_printer.h"
#include "eigen/entry_points.h"
#include "platform/core/window_ops.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"
#include "state/table_request.h"

namespace model {
namespace {

// 2e-9 rounded to single precision: real and imaginary parts at most this large count as zero.
const float kCleanUp = std::bit_cast<float>(0x3109705Fu);

// Scans the N×N block of COEFF_A column by column and stops at the first infinity or NaN.
bool all_finite(int32_t n) {
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            if (!std::isfinite(state::COEFF_A(i, j))) return false;
    return true;
}

}  // namespace

// With N below 1 the check is skipped, no row is filled, and the modulus list is empty, so the
// verdict is the stable one.
void EIGEN(int32_t LDA, int32_t LDEVEC, int32_t N) {
    // A rate that is not a number (a counts row whose totals overflow) would leave the eigenvalues
    // meaningless; the analysis is refused instead.
    if (N >= 1 && !all_finite(N)) {
        state::set_messages(" Η μήτρα Α έχει στοιχεία που δεν είναι αριθμοί. Δεν γίνεται η ανάλυση ευστάθειας. ",
                            " Ανάλυση ευστάθειας ");
        win::SHOW_MESSAGE(state::msg_text(), state::msg_caption(), win::MSG_WARNING);
        return;
    }

    // The max calls keep every buffer at least one element long, so data() points to storage even
    // when N is 0.
    const auto lda = static_cast<std::size_t>(std::max(LDA, 1));
    const auto ldevec = static_cast<std::size_t>(std::max(LDEVEC, 1));
    const auto n = static_cast<std::size_t>(std::max(N, 0));
    std::vector<double> a(lda * std::max<std::size_t>(n, 1), 0.0);
    std::vector<eigen::Complex> eigenvalues(std::max<std::size_t>(n, 1));
    std::vector<eigen::Complex> eigenvectors(ldevec * std::max<std::size_t>(n, 1));
    // Entry (i, j) goes to offset (i − 1) + (j − 1)·lda; when LDA is greater than N, the rows past
    // N in each column stay 0.
    for (int j = 1; j <= N; ++j)
        for (int i = 1; i <= N; ++i)
            a[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * lda] = state::COEFF_A(i, j);

    // DEPIRG is called after DEVCRG on the same buffers, so it receives the eigenvalues and
    // eigenvectors that DEVCRG wrote.
    eigen::DEVCRG(N, a.data(), LDA, eigenvalues.data(), eigenvectors.data(), LDEVEC);
    eigen::DEPIRG(N, N, a.data(), LDA, eigenvalues.data(), eigenvectors.data(), LDEVEC);

    std::vector<float> re(n), im(n), modulus(n);
    bool complex_table = false;
    for (std::size_t k = 0; k < n; ++k) {
        re[k] = static_cast<float>(eigenvalues[k].real());
        im[k] = static_cast<float>(eigenvalues[k].imag());
        // The table is chosen on the imaginary part before it is cleared; for example, im = 1e-9
        // does not make the table complex and is then set to 0.
        if (std::fabs(im[k]) > kCleanUp) complex_table = true;
        if (std::fabs(im[k]) <= kCleanUp) im[k] = 0.0f;
        if (std::fabs(re[k]) <= kCleanUp) re[k] = 0.0f;
        const double r = re[k], i = im[k];
        // The modulus is formed in double from the cleared parts and then rounded: re = −0.6 and
        // im = 0.8 give 1.0, which counts as unstable.
        modulus[k] = static_cast<float>(std::sqrt(i * i + r * r));
    }

    for (int k = 1; k <= N; ++k) {
        const auto x = static_cast<std::size_t>(k - 1);
        state::ROW_NUMBERS(k) = k;
        state::TABLE(k, 1) = re[x];
        // Columns 2 and 3 are written only for a complex table, and ncols stays 1 otherwise.
        if (complex_table) {
            state::TABLE(k, 2) = im[x];
            state::TABLE(k, 3) = modulus[x];
        }
    }
    int32_t ncols = 1;
    int32_t kind = state::KIND_EIGEN_REAL;
    if (complex_table) {
        ncols = 3;
        kind = state::KIND_EIGEN_COMPLEX;
        state::COL_LABELS(1) = "Πραγμ. μέρος        ";
        state::COL_LABELS(2) = "Φαντ. μέρος         ";
        state::COL_LABELS(3) = "  Μήκος             ";
    } else {
        state::COL_LABELS(1) = "Χαρακτ. ρίζες       ";
    }
    display::PRINTNNN(ncols, N, kind, true, state::COL_LABELS);

    // Whatever the library wrote into the information window goes with this clear.
    win::ACTIVATE_WINDOW_UNIT(state::INFO_UNIT);
    win::CLEAR_WINDOW(0);
    // rho is the largest modulus, or 0 when there are no eigenvalues.
    const float rho = modulus.empty() ? 0.0f : *std::max_element(modulus.begin(), modulus.end());
    win::CHOOSE_FONT("t'Arial Greek'h18w8");
    win::MOVE_PEN(10, 25);
    if (rho >= 1.0f) win::DRAW_TEXT("=== ΤΟ ΣΥΣΤΗΜΑ ΕΙΝΑΙ ΑΣΤΑΘΕΣ ===");
    if (rho < 1.0f) win::DRAW_TEXT("=== ΤΟ ΣΥΣΤΗΜΑ ΕΙΝΑΙ ΕΥΣΤΑΘΕΣ ===");
    // The verdict stays visible only for this 2.5 s pause, because the window is cleared right
    // after it.
    win::PAUSE_MS(2500);
    win::CLEAR_WINDOW(0);
}

}  // namespace model
