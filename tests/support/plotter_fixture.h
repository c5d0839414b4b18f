// The window's controller on the fakes of its ports, as the tests drive it:
// the views, the map box, scripted dialogs, the clipboard and the settings.
// A test adds the optional ports it needs to `ports` (file dialogs, a print
// host, ...) before start(). Interface only: a fixture of members.
#pragma once

#include <functional>
#include <memory>

#include "app/plotter.h"
#include "io/settings.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel::test {

struct PlotterFixture {
  FakeMainView view;
  FakeEntryView entries;
  RecordingSurface minmap;
  ScriptedDialogs dialogs;
  FakeClipboard clipboard;
  SettingsFile settings;
  PlotterPorts ports{view, entries, minmap, dialogs, clipboard};
  std::unique_ptr<Plotter> plotter;

  // A new controller on `ports` and `settings`, the entry rows attached to it;
  // `beforeStartup` runs between its making and its startup (the document
  // places, a closure view).
  void start(MeasurementSystem measurement = MeasurementSystem::ImperialUS,
             const std::function<void(Plotter&)>& beforeStartup = {}) {
    plotter.reset();
    plotter = std::make_unique<Plotter>(ports, settings, measurement);
    entries.attach(plotter->entryEvents());
    if (beforeStartup) beforeStartup(*plotter);
    plotter->startup();
  }
};

}  // namespace quorvel::test
