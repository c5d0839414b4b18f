// The main window's controller with scripted dialogs and a scratch folder for
// the program's directory, the user's documents and the user's data.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/plotter.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scratch_dir.h"
#include "support/scripted_deed_text_dialogs.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_file_dialogs.h"

namespace quorvel::test {

struct DocumentWindow : ::testing::Test, PlotterFixture {
  ScratchDir dir;
  ScriptedFileDialogs files;
  ScriptedDeedTextDialogs deedText;
  DocumentPlaces places;

  void SetUp() override {
    // The places must be filled in before start(), which hands them to the plotter. The data
    // folder is named here but not created.
    places = DocumentPlaces{dir.path() + "/app/", dir.path() + "/documents", dir.path() + "/data/quorvel"};
    std::filesystem::create_directories(dir.path() + "/app");
    std::filesystem::create_directories(dir.path() + "/documents");
    start();
  }

  void start() {
    plotter.reset();
    view = FakeMainView{};
    ports.files = &files;
    ports.deedText = &deedText;
    PlotterFixture::start(MeasurementSystem::ImperialUS, [&](Plotter& p) { p.setDocumentPlaces(places); });
  }

  CourseTable& table() { return test::peer(*plotter).table(); }
  std::string appFile(const std::string& name) const { return dir.path() + "/app/" + name; }
  std::string docFile(const std::string& name) const { return dir.path() + "/documents/" + name; }
  void command(const std::string& name) { plotter->menuCommand(name); }
  // Save As through the dialog to `path`, answering no other question.
  void saveAs(const std::string& path) {
    files.expectSave(path);
    command("Filesave");
  }
  void open(const std::string& path) {
    files.expectOpen(path);
    command("fileopen");
  }
};

}  // namespace quorvel::test
