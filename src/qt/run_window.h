// Start-up of the plotter program: the application, the settings file, the
// locale's measurement system, the main window and the event loop.
#pragma once

#include <QLocale>

#include "io/settings.h"

namespace quorvel {

// The locale's measurement system as the program knows it.
MeasurementSystem measurementSystemOf(QLocale::MeasurementSystem system);

// Runs the plotter; returns the process exit status.
int runQuorvelWindow(int argc, char** argv);

}  // namespace quorvel
