// The titles, date place and column headers of every table kind, byte for byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "display/table_printer.h"
#include "page_view.h"
#include "platform/core/fixed_text.h"
#include "state/table_request.h"

namespace {

// What one table kind must show: the first title, the second title (or nothing), the x of the date
// label and of the date, how many characters a header keeps, and the label-column header before
// that cut.
struct TitleCase {
    int32_t kind;
    std::string title1;
    std::optional<std::string> title2;  // none: nothing on the second title line
    int32_t date_label_x, date_x;
    int header_chars;
    std::string label_header;  // kinds 2 and 3 keep the one of the call before (kind 1 here)
};

// Shared by kinds 12 and 14.
const std::string TITLE_12 = "Προβλέψεις μεταβλητής             .";
// Kind 23 titles the page with the free form of its bottom-right value (42.5 here).
const std::string FREE_FORM_42_5 = core::fit("   42.50000    ", 30);

// Listed in kind order from 1 to 24. Order matters because kinds 2 and 3 expect the label header
// left by kind 1. Date places are 265/364 except 315/415 for kinds 12 to 14, 215/315 for 22 and
// 245/342 for 23. Headers keep 10 characters for kinds 11 and 15, 11 for kinds 1 to 3, and 13
// otherwise.
const std::vector<TitleCase> TITLES = {
    {1, "Εμφάνιση επιλεγμένων μεταβλητών.", std::nullopt, 265, 364, 11, "Περίοδος  t         "},
    {2, "Επαναληπτική μέθοδος (RELS).", std::nullopt, 265, 364, 11, "Περίοδος  t         "},
    {3, "Υπολογισμός BLUS καταλοίπων.", std::nullopt, 265, 364, 11, "Περίοδος  t         "},
    {4, "ΜΕΛΛΟΝΤΙΚΕΣ  ΠΡΟΒΛΕΨΕΙΣ.", "H διαχρονική σύνθεση των βαθμίδων, τα αντίστοιχα ποσοστά, καθώς και η μακροχρόνια ισορροπία.", 265, 364, 13, "  Περίοδος  t       "},
    {5, "ΜΕΛΛΟΝΤΙΚΕΣ  ΠΡΟΒΛΕΨΕΙΣ.", "....  και η αντίστροφή της.", 265, 364, 13, "Σειρά / Στήλη       "},
    {6, "Yπολογισμός κινητού μέσου.", std::string(150, ' '), 265, 364, 13, "     α / α          "},
    {7, "ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "Η επιθυμητή διαχρονική τροχιά του συστήματος.", 265, 364, 13, "  Περίοδος  t       "},
    {8, "ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "Οι συντελεστές βαρύτητας, δηλαδή τα διαγώνια στοιχεία των μητρών {R(t)}, για κάθε t.", 265, 364, 13, "  Περίοδος  t       "},
    {9, "ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "H άριστη τροχιά του συστήματος, δηλαδή η ακολουθία {x*(t)}.", 265, 364, 13, "  Περίοδος  t       "},
    {10, "ΑΡΙΣΤΟΣ ΕΛΕΓΧΟΣ.", "H άριστη ακολουθία των μεταβλητών ελέγχου, δηλαδή η σειρά {u*(t)}.", 265, 364, 13, "  Περίοδος  t       "},
    {11, "Υπολογισμοί απλών στατιστικών.", "Η μήτρα των απλών συντελεστών συσχέτισης. (Παρατηρήσεις    0)", 265, 364, 10, "Μεταβλητές          "},
    {12, TITLE_12, "Οι τιμές των ερμηνευτικών μεταβλητών.", 315, 415, 13, "Παρατήρηση          "},
    {13, "ΑΝΑΛΥΣΗ ΕΥΣΤΑΘΕΙΑΣ.", "Πραγματικές χαρακτηριστικές ρίζες της μήτρας Α.", 315, 415, 13, "        α / α       "},
    {14, TITLE_12, "Τελικά αποτελέσματα.  Bαθμοί  ελευθερίας για τη στατιστική F: (   0,   0).", 315, 415, 13, "   Ενδείξεις:       "},
    {15, "Υπολογισμός της στατιστικής Χ^2.", std::nullopt, 265, 364, 10, "Ενδείξεις           "},
    {16, "ΑΝΑΛΥΣΗ ΕΥΣΤΑΘΕΙΑΣ.", "Μιγαδικές ρίζες. Πραγμ. μέρος, συντελεστής φαντ. μέρους και το μήκος τους.", 265, 364, 13, "        α / α       "},
    {17, "EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", "Η μήτρα Q για προβλέψεις με σταθερό συνολικό δυναμικό.", 265, 364, 13, "Σειρά / Στήλη       "},
    {18, "EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", "Η μήτρα [I - A]......", 265, 364, 13, "Σειρά / Στήλη       "},
    {19, "EΜΦΑΝΙΣΗ ΜΗΤΡΩΝ.", ".....και η αντίστροφή της.", 265, 364, 13, "Σειρά / Στήλη       "},
    {20, "ΑΡΧΙΚΑ ΔΕΔΟΜΕΝΑ.", "Η μήτρα Χ, οι εισροές και εκροές, καθώς και τα ανάλογα σύνολα.", 265, 364, 13, "Σειρές/Στήλες       "},
    {21, "ΑΡΧΙΚΑ ΔΕΔΟΜΕΝΑ.", "O συντελεστής  r του Spearman.   Βαθμοί ελευθερίας για τη στατιστική t:    0", 265, 364, 13, "  Eνδείξεις :       "},
    {22, " EIΣΡΟΕΣ - EKΡOΕΣ.", "Η μήτρα των συντελεστών Α, το διάνυσμα w* και τα αντίστοιχα σύνολα.", 215, 315, 13, "Σειρές/Στήλες       "},
    {23, FREE_FORM_42_5, "Αυτοσυσχετίσεις (AC), συντ. μερικής αυτοσυσχέτισης (PAC) και στατιστικές Q.", 245, 342, 13, "Τιμές του k         "},
    {24, "      ΠΕΡΙΟΡΙΣΜΟΙ.", "Η μορφή των γραμμικών περιορισμών στους συντελεστές και η δεξιά πλευρά (r).", 265, 364, 13, "Σειρά / Στήλη       "},
};

using TableTitles = display_test::ProgramTest<>;

// The single cell of 42.5 supplies kind 23's free-form title. The 20-letter column header shows
// each kind's cut, e.g. "ABCDEFGHIJK" at 11 characters.
TEST_F(TableTitles, EveryKindIsTitledAsSpecified) {
    state::ROW_NUMBERS(1) = 1;
    state::TABLE(1, 1) = 42.5f;
    state::COL_LABELS(1) = "ABCDEFGHIJKLMNOPQRST";
    ASSERT_EQ(TITLES.size(), 24u);
    for (const TitleCase& c : TITLES) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // Resetting before each kind leaves only this kind's page in pages_shown. The printer's
        // own label header is not cleared, which is what lets kinds 2 and 3 keep kind 1's.
        automation::reset();
        display::PRINTNNN(1, 1, c.kind, false, state::COL_LABELS);
        const auto pages = display_test::pages_shown();
        ASSERT_EQ(pages.size(), 1u);
        const auto& page = pages[0];
        EXPECT_EQ(page.text(7, 3), c.title1);
        // Pages of kinds 1 to 3 have no second title line: their note stands nearer the title.
        EXPECT_EQ(page.text(15, 28), c.title2 ? *c.title2 : "<none>");
        EXPECT_EQ(page.shells2(), c.kind <= 3);
        EXPECT_EQ(page.text(c.date_label_x, 3), "Ημερομηνία : ");
        EXPECT_TRUE(page.text_at(c.date_x, 3));
        // A kind-11 label "Μεταβλητές          " cut to 10 characters must read "Μεταβλητές".
        EXPECT_EQ(page.header(1), core::first_chars(c.label_header, c.header_chars));
        EXPECT_EQ(page.header(2), core::first_chars("ABCDEFGHIJKLMNOPQRST", c.header_chars));
    }
}

}  // namespace
