/*
 * Holds every option in one Store that is built on first use and serves IUMAG, which gets or puts
 * option values by product, chapter and option number. IUMAG upper-cases the product name and
 * reads the check switch (option 2 of the control chapter) to decide whether check_arguments runs.
 * transfer then moves values between the store and IVALS, and trace prints them while the trace
 * count (option 1) is positive. The default copies stay empty until the end of the first IUMAG
 * call, when each chapter's current values are copied into them once. A -k get in that first call
 * therefore returns the current values, and a -k put does nothing.
 */
#include "eigen/option_store.h"

#include <string>
#include <vector>

#include "eigen/error_package.h"
#include "eigen/error_text.h"
#include "eigen/machine.h"
#include "platform/core/formats.h"

namespace eigen {

namespace {

using Values = std::vector<int32_t>;

// current and defaults are indexed the same way. An option's value count is the size of its
// vector, and an empty vector marks an option that does not exist, which check 6 rejects.
struct Chapter {
    std::vector<Values> current;   // option k at index k - 1
    std::vector<Values> defaults;
};

// defaults_taken becomes true only once, at the end of the first IUMAG call.
struct Store {
    std::vector<Chapter> math;  // chapters 1..10 at index chapter - 1
    std::vector<Chapter> stat;  // chapters 1..20
    bool defaults_taken = false;
};

// Consecutive integers from from upward, so run(51, 50) gives 51, 52, ..., 100.
Values run(int32_t from, int32_t count) {
    Values v;
    for (int32_t k = 0; k < count; ++k) v.push_back(from + k);
    return v;
}

// The MATH chapters get 21, 1, 0, 0, 100, 0, 0, 0, 0, 3 option slots, and only STAT chapter 19
// gets any (3). A chapter with no slots fails check 4, and a slot not filled below stays empty and
// counts as a missing option.
Store build() {
    const int32_t imax = IMACH(5);
    Store s;
    s.math.resize(10);
    s.stat.resize(20);
    const int32_t math_options[10] = {21, 1, 0, 0, 100, 0, 0, 0, 0, 3};
    for (int c = 0; c < 10; ++c) s.math[static_cast<std::size_t>(c)].current.resize(static_cast<std::size_t>(math_options[c]));
    s.stat[18].current.resize(3);

    auto& m1 = s.math[0].current;
    // The indices are the option number minus one, so m1[4] is option 5 and holds two values.
    m1[4] = {1, imax};
    m1[5] = {imax};
    m1[9] = {1};
    m1[10] = {1};
    m1[12] = {0};
    m1[13] = {0};
    m1[15] = {1, 16, 0, 1};
    m1[16] = {1, 2};
    m1[20] = {1};

    // DE8CRG reads values 3 and 4 of this option as its p and q.
    s.math[1].current[0] = {1, 16, 0, 1, 1, 16, 0, 1};

    auto& m5 = s.math[4].current;
    // Takes one-based option numbers and fills first..last inclusive, unlike the direct index
    // writes around it, which are zero-based.
    auto set = [&m5](int first, int last, const Values& v) {
        for (int k = first; k <= last; ++k) m5[static_cast<std::size_t>(k - 1)] = v;
    };
    // m5[5] is option 6, which holds 50 values, and m5[6] is option 7, which holds 20.
    m5[5] = run(51, 50);
    m5[6] = run(51, 20);
    set(11, 12, {0});
    set(51, 55, {0});
    set(56, 56, {500});
    set(57, 67, {0});
    set(68, 68, {5});
    set(69, 70, {imax});
    set(71, 75, {0});
    set(76, 76, {1});
    set(77, 77, {imax});
    set(78, 78, {0});
    set(79, 79, {1});
    set(80, 80, {imax});
    set(81, 81, {1});
    set(82, 82, {0});
    set(83, 83, {imax});
    set(84, 84, {0});
    set(85, 85, {0, 0});
    set(86, 100, {imax});

    // Option 1, the trace count, starts at 0, so tracing is off. Option 2, the check switch,
    // starts at 2, so argument checks run.
    s.math[9].current = {{0}, {2}, {3}};
    // The STAT control chapter starts with the same trace count and check switch as MATH chapter
    // 10.
    s.stat[18].current = {{0}, {2}, {3}};
    return s;
}

// Built by the first call and shared by every later one.
Store& store() {
    static Store s = build();
    return s;
}

// The chapter of a product, or nullptr when there is none.
Chapter* chapter_of(Store& s, std::string_view product, int32_t ichp) {
    // The match is exact, so it relies on IUMAG having upper-cased the name and padded it to four
    // characters.
    std::vector<Chapter>* chapters = product == "MATH" ? &s.math : product == "STAT" ? &s.stat : nullptr;
    if (chapters == nullptr || ichp < 1 || ichp > static_cast<int32_t>(chapters->size())) return nullptr;
    return &(*chapters)[static_cast<std::size_t>(ichp - 1)];
}

// The option's values, or nullptr when the option does not exist.
Values* option_of(Chapter* chapter, int32_t k, bool defaults) {
    if (chapter == nullptr || k < 1) return nullptr;
    auto& options = defaults ? chapter->defaults : chapter->current;
    if (k > static_cast<int32_t>(options.size())) return nullptr;
    return &options[static_cast<std::size_t>(k - 1)];
}

// The trace count and the check switch live in "MATH" chapter 10 and "STAT" chapter 19.
Values* control_option(Store& s, std::string_view product, int32_t k) {
    // Any product other than MATH or STAT has no control chapter. IUMAG then treats the check
    // switch as 2 and does not trace.
    if (product == "MATH") return option_of(chapter_of(s, "MATH", 10), k, false);
    if (product == "STAT") return option_of(chapter_of(s, "STAT", 19), k, false);
    return nullptr;
}

// The action and product checks always run. Each later group of checks runs only while N1RTY(0) is
// still zero. The result says whether no check failed.
bool check_arguments(std::string_view product, int32_t ichp, int32_t iact, int32_t numopt,
                     std::span<const int32_t> iopts, Store& s) {
    E1PSH("IUMAG ");
    if (iact != IUMAG_GET && iact != IUMAG_PUT) {
        ERR_STORE_INT(1, iact);
        E1MES(ERR_TERMINAL, 1,
              "IACT must be 1 to get option values or 2 to put option values.  IACT = %(I1) is invalid.");
    }
    const bool math = product == "MATH";
    if (!math && product != "STAT") {
        ERR_STORE_TEXT(1, product);
        E1MES(ERR_TERMINAL, 2, "The product name must be either MATH or STAT.  PRODNM = %(L1) is invalid.");
    }
    // The chapter range is tested only when the action and the product passed.
    if (N1RTY(0) == 0) {
        if (math && (ichp < 1 || ichp > 10)) {
            ERR_STORE_INT(1, ichp);
            ERR_STORE_INT(2, 10);
            E1MES(ERR_TERMINAL, 3,
                  "ICHP = %(I1) is an invalid MATH chapter number.  To get or put MATH options, ICHP must be "
                  "between 1 and %(I2).");
        } else if (!math && (ichp < 1 || ichp > 20)) {
            ERR_STORE_INT(1, ichp);
            ERR_STORE_INT(2, 20);
            E1MES(ERR_TERMINAL, 3,
                  "ICHP = %(I1) is an invalid STAT chapter number.  To get or put STAT options, ICHP must be "
                  "between 1 and %(I2).");
        }
    }
    Chapter* chapter = chapter_of(s, product, ichp);
    if (N1RTY(0) == 0) {
        if (chapter != nullptr && chapter->current.empty()) {
            ERR_STORE_INT(1, ichp);
            E1MES(ERR_TERMINAL, 4,
                  math ? "No options exist for MATH chapter %(I1).  Only existing options may have values "
                         "retrieved from or placed into them."
                       : "No options exist for STAT chapter %(I1).  Only existing options may have values "
                         "retrieved from or placed into them.");
        }
        if (numopt < 1) {
            ERR_STORE_INT(1, numopt);
            E1MES(ERR_TERMINAL, 5,
                  "NUMOPT = %(I1) is an invalid number of options.  NUMOPT must be greater than zero.");
        }
    }
    if (N1RTY(0) == 0) {
        for (int32_t j = 1; j <= numopt; ++j) {
            // An entry past the end of iopts is read as 0 and so is reported as invalid.
            const int32_t k = j <= static_cast<int32_t>(iopts.size()) ? iopts[static_cast<std::size_t>(j - 1)] : 0;
            // A negative entry is checked as the option named by its magnitude, so -5 must name an
            // existing option 5.
            const Values* option = option_of(chapter, k < 0 ? -k : k, false);
            if (k == 0 || option == nullptr || option->empty()) {
                ERR_STORE_INT(1, j);
                ERR_STORE_INT(2, k);
                ERR_STORE_INT(3, ichp);
                ERR_STORE_TEXT(1, product);
                E1MES(ERR_TERMINAL, 6, "IOPTS(%(I1)) = %(I2) is an invalid %(L1) chapter %(I3) option number.");
            }
        }
    }
    const bool ok = N1RTY(0) == 0;
    E1POP("IUMAG ");
    return ok;
}

// Step 6: the get or the put itself. Options that do not exist are passed over (only reachable
// when the argument checks are switched off).
void transfer(Chapter* chapter, int32_t iact, int32_t numopt, std::span<const int32_t> iopts,
              std::span<int32_t> ivals) {
    // at is one position in ivals shared by all options. A get of options with 2 and 1 values
    // fills ivals[0..1] and then ivals[2], and any value past ivals.size() is dropped.
    std::size_t at = 0;
    for (int32_t j = 1; j <= numopt && j <= static_cast<int32_t>(iopts.size()); ++j) {
        const int32_t k = iopts[static_cast<std::size_t>(j - 1)];
        Values* current = option_of(chapter, k < 0 ? -k : k, false);
        Values* defaults = option_of(chapter, k < 0 ? -k : k, true);
        if (current == nullptr) continue;
        if (iact == IUMAG_GET) {
            // A -k get returns the defaults only once they have been taken; before that it returns
            // the current values.
            const Values& from = (k < 0 && defaults != nullptr) ? *defaults : *current;
            for (int32_t v : from)
                if (at < ivals.size()) ivals[at++] = v;
        } else if (k > 0) {
            for (auto& v : *current)
                if (at < ivals.size()) v = ivals[at++];
        } else if (defaults != nullptr) {
            *current = *defaults;
        }
    }
}

// Prints one block per option while the count stays positive and lowers the count by one for each
// block, so a count of 1 traces only the first option of a call. A get shows the values handed
// back in ivals, and a put shows the values now stored.
void trace(Values& count, std::string_view product, int32_t ichp, int32_t iact, int32_t numopt,
           std::span<const int32_t> iopts, std::span<const int32_t> ivals, Chapter* chapter) {
    int32_t out = 0;
    UMACH(2, out);
    std::size_t at = 0;
    for (int32_t j = 1; j <= numopt && j <= static_cast<int32_t>(iopts.size()); ++j) {
        const int32_t k = iopts[static_cast<std::size_t>(j - 1)];
        const Values* option = option_of(chapter, k < 0 ? -k : k, false);
        const std::size_t nvalues = option == nullptr ? 0 : option->size();
        if (count[0] > 0) {
            core::UNIT_WRITE_FORMATTED(out, "(A)", {""});
            if (iact == IUMAG_GET) {
                core::UNIT_WRITE_FORMATTED(out, "(1X, A, A)", {"A return (get) of the following values", " from option"});
                core::UNIT_WRITE_FORMATTED(out, "(1X, A, I6, A, A, A, I2, A)",
                                           {"number ", k, " in ", product, " chapter ", ichp, " was performed by IUMAG:"});
            } else {
                core::UNIT_WRITE_FORMATTED(out, "(1X, A, A, I6, A, A)",
                                           {"A change (put) was made by IUMAG to", " option number ", k, " in ", product});
                core::UNIT_WRITE_FORMATTED(out, "(1X, A, I2, A, A)",
                                           {"chapter ", ichp, ", resulting in the following values for that", " option:"});
            }
            core::UNIT_WRITE_FORMATTED(out, "(13X, A, 14X, A)", {"entry number", "value"});
            for (std::size_t e = 0; e < nvalues; ++e) {
                int32_t value = 0;
                if (iact == IUMAG_GET)
                    value = at + e < ivals.size() ? ivals[at + e] : 0;
                else
                    value = (*option)[e];
                core::UNIT_WRITE_FORMATTED(out, "(19X, I6, 7X, I12)", {static_cast<int32_t>(e + 1), value});
            }
            count[0] -= 1;
        }
        // Moves ahead only for a get, by the option's value count, in step with how transfer
        // filled ivals.
        if (iact == IUMAG_GET) at += nvalues;
    }
}

}  // namespace

void IUMAG(std::string_view prodnm, int32_t ichp, int32_t iact, int32_t numopt,
           std::span<const int32_t> iopts, std::span<int32_t> ivals) {
    std::string product;
    // PRODNM is cut or blank-padded to four characters and upper-cased, so "math" and "MATHS" both
    // become "MATH".
    for (int c = 0; c < 4; ++c) {
        const std::string_view ch = c < static_cast<int>(prodnm.size()) ? prodnm.substr(static_cast<std::size_t>(c), 1) : " ";
        product += ACHAR(CHR_UPPER_CODE(ch));
    }
    Store& s = store();
    const Values* check = control_option(s, product, 2);
    // A switch value of 1 skips the checks; any other value runs them.
    const int32_t check_switch = check == nullptr ? 2 : (*check)[0];
    // If a check fails, the call returns without touching the store or IVALS.
    if (check_switch != 1 && !check_arguments(product, ichp, iact, numopt, iopts, s)) return;

    Chapter* chapter = chapter_of(s, product, ichp);
    transfer(chapter, iact, numopt, iopts, ivals);

    Values* count = control_option(s, product, 1);
    if (count != nullptr && (*count)[0] > 0) {
        trace(*count, product, ichp, iact, numopt, iopts, ivals, chapter);
        // trace has just lowered the trace count in the control chapter, so a get from that
        // chapter is done again. A get of option 1 there then returns the count after tracing.
        const bool control_chapter = (product == "MATH" && ichp == 10) || (product == "STAT" && ichp == 19);
        if (iact == IUMAG_GET && control_chapter) transfer(chapter, iact, numopt, iopts, ivals);
    }
    // Defaults are taken after the first call's transfer, so a put made in the very first call
    // becomes part of the defaults.
    if (!s.defaults_taken) {
        s.defaults_taken = true;
        for (auto* chapters : {&s.math, &s.stat})
            for (auto& c : *chapters) c.defaults = c.current;
    }
}

}  // namespace eigen
