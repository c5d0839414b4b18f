// Start-up of the plotter program: the application, the settings file, the
// locale's measurement system, the main window and the event loop.
#pragma once

#include <QLocale>
#include <QStringList>
#include <string>
#include <vector>

#include "io/settings.h"

namespace quorvel {

// The locale's measurement system as the program knows it.
MeasurementSystem measurementSystemOf(QLocale::MeasurementSystem system);

// The map data file named on the command line ("quorvel FILE.map", or after
// "--"), as an absolute native path; "" for none. Options (what Qt left of
// them) are passed over.
std::string fileToOpen(const QStringList& arguments);

// "quorvel --version" and "quorvel --help" are answered on standard output
// before any window or display is needed; anything else starts the window.
enum class StartRequest { Window, Version, Help };
// The first of --version, --help or -h before "--" decides.
StartRequest startRequest(const std::vector<std::string>& arguments);
// The text of "quorvel --help".
std::string windowHelpText();

// The settings file of the running program, read once (the application must
// exist): it carries the executable's name, AppDir + name + ".ini", else the
// same name in the user's configuration directory. It is never written.
SettingsFile programSettings();

// Runs the plotter; returns the process exit status.
int runQuorvelWindow(int argc, char** argv);

}  // namespace quorvel
