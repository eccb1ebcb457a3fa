/*
 * Starts the program through platform::run_program, passing INITIALSETTINGS and DROVENA.
 */
#include "platform/run.h"
#include "shell/main_program.h"
#include "shell/menu_bar.h"

int main(int argc, char** argv) { return platform::run_program(argc, argv, shell::INITIALSETTINGS, shell::DROVENA); }
