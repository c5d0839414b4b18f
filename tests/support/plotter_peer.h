// What the tests reach inside the window's controller: the parts its
// commands share, to set a table up and to look at what a command left. The
// controller itself shows none of them.
// Interface only: a peer of Plotter (a friend of the class).
#pragma once

#include "app/plotter.h"

namespace quorvel::test {

class PlotterPeer {
 public:
  explicit PlotterPeer(Plotter& plotter) : p_(plotter) {}

  CourseTable& table() const { return p_.parts_.table; }
  RedrawDriver& driver() const { return p_.parts_.driver; }
  EntryRows& entryRows() const { return p_.parts_.rows; }
  // The entry rows as the widgets see them (the two row buttons).
  EntryEvents& entryEvents() const { return p_.parts_.rows; }
  ScaleList& scales() const { return p_.parts_.scales; }
  MenuModel& menus() const { return p_.parts_.menus; }
  Documents& documents() const { return *p_.parts_.documents; }
  const EditHistory& history() const { return p_.parts_.steps.history(); }
  DocumentState documentState() const { return p_.parts_.steps.documentState(); }
  // A new document: no step to take back.
  void startNewHistory() const { p_.parts_.steps.startNew(); }
  Unit unit() const { return p_.parts_.driver.scale().unit; }
  // True while the table or the property description differ from what was
  // last saved (or from the empty start).
  bool documentModified() const { return p_.parts_.documents->modified(); }
  const CommandTable& commands() const { return p_.commands_; }

 private:
  Plotter& p_;
};

inline PlotterPeer peer(Plotter& plotter) { return PlotterPeer(plotter); }

}  // namespace quorvel::test
