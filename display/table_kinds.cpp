/*
 * Turns a KIND code into the texts and sizes that the result-table page routines need. Two
 * constant tables are indexed directly by KIND, with slot 0 unused. One gives the label-column
 * header; the other gives the fixed titles, date position and header width. Small functions derive
 * rows per page, the continuation note and the ordinal suffix from KIND, LFLAG and the window
 * height. kind_texts copies a table row and then patches the titles of kinds 6, 11, 12, 14, 21 and
 * 23.
 */
#include "display/table_kinds.h"

#include <array>

#include "platform/core/fixed_text.h"
#include "platform/core/formats.h"

namespace display {

namespace {

// The width that continuation_note fits every note to, the blank one included.
constexpr int NOTE_LENGTH = 100;

// The label-column headers, indexed by KIND; empty for 2 and 3, which set none.
constexpr std::array<std::string_view, LAST_KIND + 1> LABEL_HEADERS = {
    "",
    "Περίοδος  t         ",  // 1
    "",  // 2
    "",  // 3
    "  Περίοδος  t       ",  // 4
    "Σειρά / Στήλη       ",  // 5
    "     α / α          ",  // 6
    "  Περίοδος  t       ",  // 7
    "  Περίοδος  t       ",  // 8
    "  Περίοδος  t       ",  // 9
    "  Περίοδος  t       ",  // 10
    "Μεταβλητές          ",  // 11
    "Παρατήρηση          ",  // 12
    "        α / α       ",  // 13
    "   Ενδείξεις:       ",  // 14
    "Ενδείξεις           ",  // 15
    "        α / α       ",  // 16
    "Σειρά / Στήλη       ",  // 17
    "Σειρά / Στήλη       ",  // 18
    "Σειρά / Στήλη       ",  // 19
    "Σειρές/Στήλες       ",  // 20
    "  Eνδείξεις :       ",  // 21
    "Σειρές/Στήλες       ",  // 22
    "Τιμές του k         ",  // 23
    "Σειρά / Στήλη       ",  // 24
};
// Replaces the kind-1 header when LFLAG is set.
constexpr std::string_view FORECAST_YEARS_HEADER = "  Ετη               ";

// One constant row per kind; kind_texts copies it into a KindTexts before any patching.
struct KindRow {
    std::string_view title1;
    std::string_view title2;  // empty: none
    int32_t date_label_x;
    int32_t date_x;
    int header_chars;
};

// Titles, date position and header width by KIND. Kinds 11, 12, 14, 21 and 23 complete their
// titles at run time (kind_texts below).
constexpr std::array<KindRow, LAST_KIND + 1> KIND_ROWS = {{
    {"", "", 265, 364, 13},
    {"Εμφάνιση επιλεγμένων μεταβλητών.", "", 265, 364, 11},  // 1
    {"Επαναληπτική μέθοδος (RELS).", "", 265, 364, 11},  // 2
    {"Υπολογισμός BLUS καταλοίπων.", "", 265, 364, 11},  // 3
    {"ΜΕΛΛΟΝΤΙΚΕΣ  ΠΡΟΒΛΕΨΕΙΣ.", "H διαχρονική σύνθεση των βαθμίδων, τα αντίστοιχα ποσοστά, καθώς και η μακροχρόνια ισορροπία.", 265, 364, 13},  // 4
    {"ΜΕΛΛΟΝΤΙΚΕΣ  ΠΡΟΒΛΕΨΕΙΣ.", "....  και η αντίστροφή της.", 265, 364, 13},  // 5
    {"Yπολογισμός κινητού μέσου.", "", 265, 364, 13},  // 6
    {"ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "Η επιθυμητή διαχρονική τροχιά του συστήματος.", 265, 364, 13},  // 7
    {"ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "Οι συντελεστές βαρύτητας, δηλαδή τα διαγώνια στοιχεία των μητρών {R(t)}, για κάθε t.", 265, 364, 13},  // 8
    {"ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "H άριστη τροχιά του συστήματος, δηλαδή η ακολουθία {x*(t)}.", 265, 364, 13},  // 9
    {"ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "H άριστη ακολουθία των μεταβλητών ελέγχου, δηλαδή η σειρά {u*(t)}.", 265, 364, 13},  // 10
    {"Υπολογισμοί απλών στατιστικών.", "Η μήτρα των απλών συντελεστών συσχέτισης. (Παρατηρήσεις ", 265, 364, 10},  // 11
    {"Προβλέψεις μεταβλητής  ", "Οι τιμές των ερμηνευτικών μεταβλητών.", 315, 415, 13},  // 12
    {"ΑΝΑΛΥΣΗ ΕΥΣΤΑΘΕΙΑΣ.", "Πραγματικές χαρακτηριστικές ρίζες της μήτρας Α.", 315, 415, 13},  // 13
    {"", "Τελικά αποτελέσματα.  Bαθμοί  ελευθερίας για τη στατιστική F: (", 315, 415, 13},  // 14
    {"Υπολογισμός της στατιστικής Χ^2.", "", 265, 364, 10},  // 15
    {"ΑΝΑΛΥΣΗ ΕΥΣΤΑΘΕΙΑΣ.", "Μιγαδικές ρίζες. Πραγμ. μέρος, συντελεστής φαντ. μέρους και το μήκος τους.", 265, 364, 13},  // 16
    {"EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", "Η μήτρα Q για προβλέψεις με σταθερό συνολικό δυναμικό.", 265, 364, 13},  // 17
    {"EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", "Η μήτρα [I - A]......", 265, 364, 13},  // 18
    {"EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", ".....και η αντίστροφή της.", 265, 364, 13},  // 19
    {"ΑΡΧΙΚΑ ΔΕΔΟΜΕΝΑ.", "Η μήτρα Χ, οι εισροές και εκροές, καθώς και τα ανάλογα σύνολα.", 265, 364, 13},  // 20
    {"ΑΡΧΙΚΑ ΔΕΔΟΜΕΝΑ.", "O συντελεστής  r του Spearman.   Βαθμοί ελευθερίας για τη στατιστική t: ", 265, 364, 13},  // 21
    {" EIΣΡΟΕΣ - EKΡOΕΣ.", "Η μήτρα των συντελεστών Α, το διάνυσμα w* και τα αντίστοιχα σύνολα.", 215, 315, 13},  // 22
    {"", "Αυτοσυσχετίσεις (AC), συντ. μερικής αυτοσυσχέτισης (PAC) και στατιστικές Q.", 245, 342, 13},  // 23
    {"      ΠΕΡΙΟΡΙΣΜΟΙ.", "Η μορφή των γραμμικών περιορισμών στους συντελεστές και η δεξιά πλευρά (r).", 265, 364, 13},  // 24
}};

// Counts and the variable name that the titles of kinds 11, 12, 14 and 21 quote come from analyses
// this program does not run: they read as 0 and as blanks.
constexpr int VARIABLE_NAME_LENGTH = 11;
// Every count in a patched title formats this value.
constexpr int32_t UNSET_COUNT = 0;
// The width of kind 6's all-blank second title line.
constexpr int MOVING_AVERAGE_TITLE_LENGTH = 150;

// I4 right-aligns within 4 characters, so 0 becomes three blanks followed by 0.
std::string count_text(int32_t n) {
    std::string text;
    core::FORMAT_TO_TEXT(text, 4, "(I4)", {n});
    return text;
}

}  // namespace

std::optional<std::string> label_header(int32_t kind, bool lflag) {
    // Kinds 2 and 3 return nothing, so the caller keeps the header it already set.
    if (!valid_kind(kind) || kind == 2 || kind == 3) return std::nullopt;
    // With LFLAG, kind 1 heads its labels as years rather than periods.
    if (kind == 1 && lflag) return std::string(FORECAST_YEARS_HEADER);
    return std::string(LABEL_HEADERS[static_cast<std::size_t>(kind)]);
}

// Later tests override earlier ones: the window height sets 22 or 30 first, then KIND decides. For
// example, kind 2 on a 700-pixel surface keeps `previous`; kind 23 gets 200 rows with 25 rows of
// data and 20 with 10.
int32_t rows_per_page(int32_t kind, int32_t nrows, int32_t info_ypixels, int32_t previous) {
    int32_t rows = previous;
    if (info_ypixels <= 600) rows = 22;
    if (info_ypixels > 760) rows = 30;
    if (kind == 1) rows = 200;
    if (kind >= 4) rows = 20;
    if (kind == 6 || kind == 20) rows = 200;
    if (kind == 23 && nrows >= 21) rows = 200;
    return rows;
}

std::string continuation_note(int32_t kind) {
    // Kind 1 has its own note and kinds 4 and above share the general one; kinds 2 and 3 fall
    // through to a blank note of the same width.
    if (kind == 1) return core::fit("(Η εμφάνιση των αναγραφόμενων μεταβλητών συνεχίζεται...)", NOTE_LENGTH);
    if (kind >= 4) return core::fit("(Η εμφάνιση συνεχίζεται...)", NOTE_LENGTH);
    return core::fit("", NOTE_LENGTH);
}

bool ordinal_suffix(int32_t kind, bool lflag) {
    // For example, kind 1 without LFLAG gets the suffix, but kind 1 with LFLAG does not.
    return !lflag && kind != 2 && kind != 3 && kind != 6 && kind != 14 && kind != 23;
}

KindTexts kind_texts(int32_t kind, float bottom_right) {
    KindTexts texts;
    // An out-of-range kind gets the KindTexts defaults: an empty first title and no second title.
    if (!valid_kind(kind)) return texts;
    const KindRow& row = KIND_ROWS[static_cast<std::size_t>(kind)];
    texts.title1 = row.title1;
    // An empty entry in the table means no second line, so title2 stays unset.
    if (!row.title2.empty()) texts.title2 = std::string(row.title2);
    texts.date_label_x = row.date_label_x;
    texts.date_x = row.date_x;
    texts.header_chars = row.header_chars;
    // The blank variable name quoted by the titles of kinds 12 and 14.
    const std::string blank_name = core::fit("", VARIABLE_NAME_LENGTH);
    switch (kind) {
    case 6:
        // Kind 6's table row has no second title, so this is the only way it gets one: a line of
        // blanks.
        texts.title2 = core::fit("", MOVING_AVERAGE_TITLE_LENGTH);
        break;
    case 11:
        *texts.title2 += count_text(UNSET_COUNT) + ")";
        break;
    case 12:
        texts.title1 += blank_name + ".";
        break;
    case 14:
        // Kind 14 takes kind 12's first title and adds the blank name; the two counts below close
        // the "(" in its second title.
        texts.title1 = std::string(KIND_ROWS[12].title1) + blank_name + ".";
        *texts.title2 += count_text(UNSET_COUNT) + "," + count_text(UNSET_COUNT) + ").";
        break;
    case 21:
        *texts.title2 += count_text(UNSET_COUNT);
        break;
    case 23:
        // The page's bottom-right value in free form, fitted to 30 characters, replaces the empty
        // title of kind 23.
        texts.title1 = core::fit(core::free_form(bottom_right), 30);
        break;
    default:
        break;
    }
    return texts;
}

}  // namespace display
