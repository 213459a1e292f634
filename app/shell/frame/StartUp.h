#pragma once

// Runs the program: creates the application, its main window and the event loop.
// Returns the process exit code.
int NovaGaugeMain(int argc, char *argv[]);
