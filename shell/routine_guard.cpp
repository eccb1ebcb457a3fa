/*
 * Wraps menu routines so that only one runs at a time. The wrapper tests a file-level flag and
 * refuses with a warning box while the flag is set. Otherwise it sets the flag for exactly the
 * length of the wrapped call, through a scope object. routine_running() reads the same flag.
 */
#include "shell/routine_guard.h"

#include <utility>

namespace shell {
namespace {

// Menu routines run on the GUI thread only, so a plain flag will do.
bool running = false;

// Sets the flag for its lifetime. The destructor clears it also when the routine exits by an
// exception, so the menu does not stay locked.
class Running {
public:
    Running() { running = true; }
    ~Running() { running = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

}  // namespace

win::MenuRoutine one_at_a_time(win::MenuRoutine routine) {
    return [routine = std::move(routine)](int32_t checked) {
        if (running) {
            win::SHOW_MESSAGE(" Ολοκλήρωσε πρώτα την τρέχουσα εμφάνιση: κλείσε με κλικ τη σελίδα του πίνακα ή το"
                              " γράφημα, κλείσε το πλαίσιο επιλογής αρχείου ή το πλαίσιο του γραφήματος, ή πάτησε"
                              " στο παράθυρο ενδείξεων το δεξί πλήκτρο του ποντικιού ή το Enter, όπου σου ζητείται,"
                              " και διάλεξε ξανά την εργασία. ",
                              " Εκτελείται ήδη άλλη εργασία ", win::MSG_WARNING);
            // Returning before a scope object exists leaves the running routine's flag set.
            return;
        }
        const Running scope;
        routine(checked);
    };
}

bool routine_running() { return running; }

}  // namespace shell
