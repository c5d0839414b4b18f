// Plotter: the main window's controller. It owns the parts the window's
// commands share (plotter_parts.h: the document, the entry rows, the redraw
// driver, the scale list, the unit, the menus, the undo steps) and one
// command group per menu - file, edit, map, output, conversions, help - each
// of which adds its commands to the command table. The Qt window forwards its
// events here and shows what it is told through MainView and EntryView.
#pragma once

#include <cstdint>
#include <string>

#include "app/command_table.h"
#include "app/conversion_commands.h"
#include "app/deed_import.h"
#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/help_commands.h"
#include "app/map_commands.h"
#include "app/output_commands.h"
#include "app/plotter_parts.h"

namespace quorvel {

namespace test {
class PlotterPeer;
}

inline constexpr const char* kScaleLabelHint = "Specify the scale of the mape.";

class Plotter {
 public:
  Plotter(const PlotterPorts& ports, const SettingsFile& settings, MeasurementSystem measurement);

  // Where the document commands read and write and the help files are; set
  // after startup it starts a new, unchanged document.
  void setDocumentPlaces(const DocumentPlaces& places);

  // Start-up after the window is built: the scale list, the starting unit and
  // "Standard" selected without drawing; the table starts empty.
  void startup();

  // --- commands ---
  void toolbar(int index);  // Toolbar 0..6
  // A menu entry's command (MenuItem::command), with its array index, run
  // through the command table; "" runs nothing.
  void menuCommand(const std::string& command, int index = -1);

  // --- events ---
  // A menu of the menu bar is about to show (Menu::name).
  void onMenuOpening(const std::string& menuName);
  // A shortcut of an entry of that menu is about to be resolved: the
  // openings that let a shortcut follow the state of the moment run first;
  // the File menu's does not (its shortcuts keep the state its last opening
  // set).
  void onShortcutMenuOpening(const std::string& menuName);
  void onUnitSelected(int index);                   // a unit button clicked
  void onScaleSelected(int position);               // a scale list entry picked
  void onScaleTextEdited(const std::string& text);  // text typed into the scale box
  void onWindowMouseMove();                         // over the window background
  void onScaleLabelMouseMove();                     // over the "Scale" label
  // The property description box lost the focus: what was typed is a step.
  void onHeaderboxLeft();
  // The window's close request: true when the window may close.
  bool onCloseRequest();
  // A file named on the command line (ask = false) or dropped on the window
  // (ask = true: the save question first).
  bool openFile(const std::string& path, bool ask);
  // A description of a sheet opened here: a map data file as openFile
  // opens it (the save question first), the text of a deed in the legal
  // description dialog.
  bool openDescription(const std::string& path);
  // A few times a second and after every command: the title follows the
  // document and the recovery copy is written when due.
  void onIdle(int64_t nowMs);
  // Once the window is shown: the work of a run that did not end normally
  // offered back.
  void offerRecovery();

  // --- what the widgets talk to ---
  // The entry area's events go to the entry rows.
  EntryEvents& entryEvents() { return parts_.rows; }
  // The map box's events and the closure dialog's choices go to the Map
  // menu's commands.
  MapCommands& map() { return map_; }
  ClosureCommands& closure() { return map_.closure(); }
  // The menus the window builds its menu bar from.
  const MenuModel& menus() const { return parts_.menus; }

 private:
  friend class test::PlotterPeer;

  PlotterParts parts_;
  MeasurementSystem measurement_;
  DeedImport deeds_;
  FileCommands file_;
  EditCommands edit_;
  MapCommands map_;
  OutputCommands output_;
  ConversionCommands conversions_;
  HelpCommands help_;
  CommandTable commands_;
  bool started_ = false;
};

}  // namespace quorvel
