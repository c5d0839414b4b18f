// The plotter's window program.
#include "qt/run_window.h"

int main(int argc, char** argv) { return quorvel::runQuorvelWindow(argc, argv); }
