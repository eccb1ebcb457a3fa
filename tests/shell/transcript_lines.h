#pragma once
// The transcript as short lines, for comparing what the program did with what it should do:
// "dialog <path>" (empty when cancelled), "box <caption>|<style>", "pause <ms>", "clear <unit>",
// "text <unit> <text>", "program <command line>", "menu <item>", "ignored", "exit".

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/core/fixed_text.h"

namespace shell_test {

inline std::string line_of(const automation::Event& e) {
    using K = automation::Event::Kind;
    switch (e.kind) {
    case K::FileDialog: return "dialog " + e.detail;
    case K::Box: {
        char style[8];
        std::snprintf(style, sizeof style, "%#x", static_cast<unsigned>(e.value));
        return "box " + e.detail + "|" + (e.value ? style : "0");
    }
    case K::Pause: return "pause " + std::to_string(e.value);
    case K::Cleared: return "clear " + std::to_string(e.unit);
    case K::Text: return "text " + std::to_string(e.unit) + " " + std::string(core::trim_right(e.detail));
    case K::ProgramStarted: return "program " + e.detail;
    case K::MenuCommand: return "menu " + e.detail;
    case K::MenuIgnored: return "ignored";
    case K::Exit: return "exit";
    default: return "";
    }
}

// The lines of the transcript since the last automation::reset(), leaving out the kinds not listed
// above (window openings, waits).
inline std::vector<std::string> transcript_lines() {
    std::vector<std::string> out;
    for (const auto& e : automation::events())
        if (std::string l = line_of(e); !l.empty()) out.push_back(std::move(l));
    return out;
}

// The check marks of "Α&νοιγμα αρχείου δεδομένων" (1.1) and "&Κλείσιμο του αρχείου" (1.3).
struct Marks {
    bool open_item, close_item;
    bool operator==(const Marks&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Marks& m) {
    return os << "1.1 " << (m.open_item ? "checked" : "unchecked") << ", 1.3 " << (m.close_item ? "checked" : "unchecked");
}
inline Marks file_marks() {
    const auto bar = automation::menu_bar();
    return {bar.at(0).items.at(0).checked, bar.at(0).items.at(2).checked};
}

}  // namespace shell_test
