/*
 * Passes the arguments after the program name, joined, to WinMain.
 */
#include "app/command_line.h"
#include "app/win_main.h"

int main(int argc, char** argv) { return WinMain(JoinArguments({argv + 1, argv + argc})); }
