#pragma once
// The library's error package: a stack of the active routine names ("USER" at the bottom), an error
// type and code per level, the message composed from a template with numbered placeholders and the
// stored parameters, the printer on the error-message unit, and the decision whether the program
// goes on or stops.
//
// A library routine calls E1PSH with its name on entry and E1POP with it on every exit; it records an
// error by storing the parameters (ERR_STORE_INT, ERR_STORE_TEXT, ERR_STORE_REAL) and calling E1MES.
// Warnings and fatal errors are printed when they are popped from level 2 (the routine the program
// called); terminal errors are printed at once and stop the program at their pop.
//
// One record for the whole run; not reentrant (all calls come from the thread of the menu actions).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eigen {

inline constexpr int32_t ERR_NOTE = 1;
inline constexpr int32_t ERR_ALERT = 2;
inline constexpr int32_t ERR_WARNING = 3;
inline constexpr int32_t ERR_FATAL = 4;
inline constexpr int32_t ERR_TERMINAL = 5;
inline constexpr int32_t ERR_WARNING_IMMEDIATE = 6;
inline constexpr int32_t ERR_FATAL_IMMEDIATE = 7;

struct ErrorState {
    static constexpr int kLevels = 51;
    static constexpr int kNameLength = 32;
    static constexpr int kMessageCapacity = 1024;
    static constexpr int kParameterCapacity = 300;

    bool initialised = false;
    int32_t level = 1;
    int32_t depth_limit = 50;
    // Indexed by level, 1..51 (element 0 unused).
    std::array<std::string, kLevels + 1> names{};
    std::array<int32_t, kLevels + 1> types{};
    std::array<int32_t, kLevels + 1> codes{};
    std::array<bool, kLevels + 1> called_by_user{};
    std::string message;  // the composed text of the pending message
    int32_t message_length = 0;
    std::string parameters;  // the stored parameter entries; parameter_length 1 = empty
    int32_t parameter_length = 1;
    int32_t immediate_warning = 0;
    int32_t immediate_fatal = 0;
    // Indexed by type, 1..7 (element 0 unused).
    std::array<int32_t, 8> print_table{};
    std::array<int32_t, 8> stop_table{};
};

// The one record of the package.
ErrorState& ERROR_STATE();

void ERR_INIT();
int32_t ERR_THREAD_SLOT();
int32_t ERR_LOCK(int32_t flag);

void E1PSH(std::string_view name);
void E1POP(std::string_view name);
void E1MES(int32_t type, int32_t code, std::string_view text);
int32_t N1RTY(int32_t i);
int32_t N1RCD(int32_t i);

void ERR_STORE_INT(int32_t index, int32_t value);
void ERR_STORE_TEXT(int32_t index, std::string_view text);
void ERR_STORE_REAL(int32_t index, double value);
void ERR_STORE_PARAM(char letter, int32_t index, int32_t length, std::string_view text);

void ERR_PRINT();
int32_t ERR_PENDING_STOP();

}  // namespace eigen
