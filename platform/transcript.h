#pragma once
// The record of what the program showed and asked, kept in test mode for the automation hook.
// Internal to `platform`; safe to call from either thread.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace platform::transcript {

bool on();  // test mode, unless the transcript is left off

void event(automation::Event::Kind kind, int32_t unit = 0, int32_t value = 0, std::string detail = {});
void box(const automation::BoxRecord& record);
void program_started(const std::string& command_line);
void file_dialog(const automation::FileDialogRecord& record);

// A window opened: returns its index in the list of windows.
int window_opened(int32_t unit, const std::string& title);
void text(int index, automation::DrawnText text);
void shape(int index, const automation::DrawnShape& shape);
void console_line(int index, const std::string& line);
void cleared(int index, int32_t unit, int32_t area, int32_t background_rgb);
void layout(int index, const win::WINDOW_LAYOUT& layout);
void title(int index, const std::string& title);
// A window closed: keeps its last picture.
void window_closed(int index, int32_t unit, const QImage& surface);
int32_t generation(int index);

void reset();
// The index of the most recent window of the unit, -1 when none.
int latest_index(int32_t unit);

// For the automation hook.
std::vector<automation::Event> events();
std::vector<automation::BoxRecord> boxes();
std::vector<std::string> started_programs();
std::vector<automation::FileDialogRecord> file_dialogs();
std::vector<automation::WindowRecord> windows();
// The picture of a closed window (null when it is open or unknown).
QImage closed_picture(int index);

}  // namespace platform::transcript
