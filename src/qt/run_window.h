// Start-up of the plotter program: the application, the settings file, the
// locale's measurement system, the main window and the event loop.
#pragma once

#include <QLocale>
#include <QStringList>
#include <string>

#include "io/settings.h"

namespace quorvel {

// The locale's measurement system as the program knows it.
MeasurementSystem measurementSystemOf(QLocale::MeasurementSystem system);

// The map data file named on the command line ("quorvel FILE.map", or after
// "--"), as an absolute native path; "" for none. Options (what Qt left of
// them) are passed over.
std::string fileToOpen(const QStringList& arguments);

// Runs the plotter; returns the process exit status.
int runQuorvelWindow(int argc, char** argv);

}  // namespace quorvel
