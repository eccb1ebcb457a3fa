#include "model/controller.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "model/matinv.h"
#include "model/notices.h"
#include "model/single_matrix.h"
#include "model/stock_table.h"
#include "platform/core/direct_access.h"
#include "platform/core/scratch.h"
#include "platform/core/units.h"
#include "platform/core/vector_unit.h"
#include "platform/core/window_ops.h"
#include "state/capacity.h"
#include "state/flags.h"
#include "state/messages.h"
#include "state/model_state.h"

namespace model {

namespace {

// Every product of the controller goes through multiply() (model/single_matrix.h): the terms of
// each sum in increasing index order, each term and partial sum rounded to single precision, the
// terms with a zero factor left out where that gives the same bits.
using Mat = SingleMatrix;

// The system x(t) = F x(t − 1) + D u(t) of N stages: F holds A′ in its top-left block, D an identity
// block over an identity block.
struct System {
    int n, nx;
    Mat F, Ft, D, Dt;
    explicit System(int stages) : n(stages), nx(2 * stages), F(nx, nx), Ft(nx, nx), D(nx, n), Dt(n, nx) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) F(i, j) = state::COEFF_A(j, i);
        for (int i = 1; i <= n; ++i) {
            D(i, i) = 1.0f;
            D(n + i, i) = 1.0f;
        }
        Ft = transpose(F);
        Dt = transpose(D);
    }
};

// R(t): the diagonal matrix of the weights of period t as read.
Mat weights_of(int t, int nx) {
    Mat r(nx, nx);
    for (int k = 1; k <= nx; ++k) r(k, k) = state::WEIGHTS(t, k);
    return r;
}

// xd(t): the desired state of period t as read.
Mat desired_of(int t, int nx) {
    Mat xd(nx, 1);
    for (int i = 1; i <= nx; ++i) xd(i) = state::XTRAJ(i, t);
    return xd;
}

// (a + b) + c, or (a + b) − c, in double precision, rounded to single precision once.
float sum3(float a, float b, float c, bool subtract) {
    const double ab = static_cast<double>(a) + static_cast<double>(b);
    return static_cast<float>(subtract ? ab - static_cast<double>(c) : ab + static_cast<double>(c));
}
float sum2(float a, float b) { return static_cast<float>(static_cast<double>(a) + static_cast<double>(b)); }

// What the gain step of a period leaves: the rule G, g and the products the next (earlier) period of
// the recursion reuses.
struct Gain {
    Mat G, g, DtKF, Dth;
    explicit Gain(const System& s) : G(s.n, s.nx), g(s.n, 1), DtKF(s.n, s.nx), Dth(s.n, 1) {}
};

// The gain step on the K and h of a period: S = −(D′KD)⁻¹ (inverted by MATINV in double precision),
// G = S (D′KF), g = S (D′h). False when MATINV meets a zero pivot.
bool gain_step(const System& s, const Mat& K, const Mat& h, Gain& gain) {
    const int n = s.n;
    const Mat DtK = s.Dt * K;
    const Mat DtKD = DtK * s.D;
    // M = −(D′KD) column by column, as MATINV takes it.
    const auto un = static_cast<std::size_t>(n);
    const auto at = [un](int i, int j) {
        return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * un;
    };
    std::vector<double> m(un * un);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) m[at(i, j)] = static_cast<double>(-DtKD(i, j));
    int32_t flag = 1;
    MATINV(m, n, flag, n, n);
    if (flag != 1) return false;
    Mat S(n, n);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) S(i, j) = static_cast<float>(m[at(i, j)]);
    gain.DtKF = DtK * s.F;
    gain.G = S * gain.DtKF;
    gain.Dth = s.Dt * h;
    gain.g = S * gain.Dth;
    return true;
}

// Row k of G(t) to record (t − 1) N + k of FEEDBACK, then g(t) to record t of g_vector.
void store_rule(const System& s, int t, const Gain& gain) {
    std::vector<float> row(static_cast<std::size_t>(s.nx));
    for (int k = 1; k <= s.n; ++k) {
        for (int j = 1; j <= s.nx; ++j) row[static_cast<std::size_t>(j - 1)] = gain.G(k, j);
        core::UNIT_WRITE_RECORD(FEEDBACK_UNIT, (t - 1) * s.n + k, std::span<const float>(row));
    }
    core::UNIT_WRITE_RECORD(G_VECTOR_UNIT, t, std::span<const float>(gain.g.column(1), static_cast<std::size_t>(s.n)));
}

// G(t) and g(t) back from the scratch files.
void load_rule(const System& s, int t, Mat& G, Mat& g) {
    std::vector<float> row(static_cast<std::size_t>(s.nx));
    for (int k = 1; k <= s.n; ++k) {
        core::UNIT_READ_RECORD(FEEDBACK_UNIT, (t - 1) * s.n + k, std::span<float>(row));
        for (int j = 1; j <= s.nx; ++j) G(k, j) = row[static_cast<std::size_t>(j - 1)];
    }
    core::UNIT_READ_RECORD(G_VECTOR_UNIT, t, std::span<float>(g.column(1), static_cast<std::size_t>(s.n)));
}

void show_singular_box(bool last_period) {
    state::clear_messages();
    show_box(" Η μήτρα (D(pr)KD) είναι ιδιάζουσα ",
             last_period ? " Ιδιάζουσα μήτρα στην Τ περίοδο" : " Ιδιάζουσα μήτρα ", win::MSG_WARNING);
}

void show_overflow_box() {
    state::clear_messages();
    show_box(" Οι άριστες τιμές δεν είναι πεπερασμένοι αριθμοί: οι επιθυμητές τιμές ή οι συντελεστές"
             " βαρύτητας είναι πολύ μεγάλοι. ",
             " Πρόσεξε ! Υπερχείλιση στον υπολογισμό του αρίστου ελέγχου ", win::MSG_WARNING);
}

// The backward recursion from period T down to 1, each period's rule written to the scratch files.
// False (after the box) at a singular D′KD.
bool backward_pass(const System& s, int T) {
    const int nx = s.nx;
    Mat K = weights_of(T, nx);
    Mat h = K * desired_of(T, nx);
    for (int i = 1; i <= nx; ++i) h(i) = -h(i);
    Gain gain(s);
    if (!gain_step(s, K, h, gain)) {
        show_singular_box(true);
        return false;
    }
    store_rule(s, T, gain);
    for (int t = T - 1; t >= 1; --t) {
        const Mat R = weights_of(t, nx);
        const Mat Gt = transpose(gain.G);
        const Mat a = Gt * gain.Dth;
        const Mat b = s.Ft * h;
        const Mat c = R * desired_of(t, nx);
        for (int i = 1; i <= nx; ++i) h(i) = sum3(a(i), b(i), c(i), true);
        const Mat FtKF = (s.Ft * K) * s.F;
        const Mat GtDtKF = Gt * gain.DtKF;
        for (int j = 1; j <= nx; ++j)
            for (int i = 1; i <= nx; ++i) K(i, j) = sum3(FtKF(i, j), GtDtKF(i, j), R(i, j), false);
        if (!gain_step(s, K, h, gain)) {
            show_singular_box(false);
            return false;
        }
        store_rule(s, t, gain);
    }
    return true;
}

// The forward pass from the present state: x*(t) = rnd(P x*(t − 1) + D g(t)) with P = F + D G(t),
// u*(t) = rnd(G(t) x*(t − 1) + g(t)). The states go to `states` (column t + 1 for period t), the
// controls to `controls` (column t). False when any of them is not a finite number.
bool forward_pass(const System& s, int T, Mat& states, Mat& controls) {
    const int n = s.n, nx = s.nx;
    Mat x(nx, 1);
    for (int i = 1; i <= n; ++i) {
        x(i) = state::INITIAL_STOCK(i);
        x(n + i) = state::INFLOWS(i);
    }
    for (int i = 1; i <= nx; ++i) states(i, 1) = x(i);
    Mat G(n, nx), g(n, 1);
    bool finite = true;
    for (int t = 1; t <= T; ++t) {
        load_rule(s, t, G, g);
        Mat P = s.D * G;
        for (int j = 1; j <= nx; ++j)
            for (int i = 1; i <= nx; ++i) P(i, j) = P(i, j) + s.F(i, j);
        const Mat y = P * x;
        const Mat z = s.D * g;
        const Mat v = G * x;
        for (int i = 1; i <= nx; ++i) {
            x(i) = NINT(sum2(y(i), z(i)));
            states(i, t + 1) = x(i);
            finite = finite && std::isfinite(x(i));
        }
        for (int k = 1; k <= n; ++k) {
            controls(k, t) = NINT(sum2(v(k), g(k)));
            finite = finite && std::isfinite(controls(k, t));
        }
    }
    return finite;
}

}  // namespace

bool CALC_OPT_CONTR(int32_t NU, int32_t NX, int32_t T) {
    if (NU < 1 || NU > state::MAX_STAGES || NX != 2 * NU || T < 1 || T > state::MAX_HORIZON) return false;
    core::clean_vector_state();  // the window layer may have left the vector registers dirty
    const System s(NU);
    // A record has room for 8 NX four-byte units; a row of G (2N values) or g (N values) fills its
    // start.
    core::UNIT_OPEN(G_VECTOR_UNIT, core::scratch_path("g_vector"), "unknown", "unformatted", "direct", 8 * NX);
    core::UNIT_OPEN(FEEDBACK_UNIT, core::scratch_path("FEEDBACK"), "unknown", "unformatted", "direct", 8 * NX);
    if (!backward_pass(s, T)) return false;

    Mat states(NX, T + 1), controls(NU, T);
    if (!forward_pass(s, T, states, controls)) {
        show_overflow_box();
        return false;
    }
    for (int t = 1; t <= T + 1; ++t)
        for (int i = 1; i <= NX; ++i) state::XTRAJ(i, t) = states(i, t);
    for (int t = 1; t <= T; ++t)
        for (int k = 1; k <= NU; ++k) state::WEIGHTS(k, t) = controls(k, t);
    state::OPT_SOLVED = true;
    return true;
}

void delete_controller_files() {
    int status = 0;  // a file that cannot be deleted goes with the scratch folder at the end
    core::UNIT_CLOSE(G_VECTOR_UNIT, "delete", &status);
    core::UNIT_CLOSE(FEEDBACK_UNIT, "delete", &status);
}

}  // namespace model
