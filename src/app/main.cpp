/*
 * Passes the command line unchanged to runCli and returns its result as the exit code.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return ra::runCli(argc, argv); }
