// "Import &Scanned Deed...": the file chosen, its pages read through the
// long-work port, the dialog opened on the recognised text beside the
// pages; bad input said in a message with nothing inserted; a long file's
// pages asked for.
#include <gtest/gtest.h>

#include <map>

#include "app/documents_fixture.h"
#include "support/plotter_peer.h"

namespace quorvel::test {
namespace {

// Pages of words, one deed per file name; "locked.pdf" cannot be opened.
class ScriptedEngines : public scan::ScanEngines {
 public:
  struct Source : scan::ScanSource {
    std::vector<std::vector<std::string>> pages;
    int count = 0;
    int pageCount() const override { return count; }
    scan::SourcePage page(int number) override {
      scan::SourcePage p;
      p.number = number;
      p.picture.width = number;
      p.picture.height = 1;
      p.picture.pixels.assign(static_cast<size_t>(number), 255);
      return p;
    }
  };
  struct Recognizer : scan::PageRecognizer {
    const std::vector<std::vector<std::string>>* pages = nullptr;
    scan::RecognizedPage recognize(const scan::GreyImage& page, int, bool, const scan::ScanLimits&,
                                   scan::ScanControl& control) override {
      scan::RecognizedPage r;
      r.width = 2000;
      r.height = 1000;
      const size_t i = static_cast<size_t>(page.width - 1);
      int x = 0;
      for (const std::string& t : i < pages->size() ? (*pages)[i] : std::vector<std::string>{}) {
        scan::ScanWord w;
        w.text = w.recognised = t;
        w.confidence = t == "1OO.00" ? 30 : 95;
        w.box = scan::WordBox{x, 10, 30, 20};
        x += 40;
        r.words.push_back(w);
      }
      control.work += 100;
      return r;
    }
  };

  scan::OpenedSource open(const std::string& path, const scan::ScanLimits&, bool wantPictures) override {
    opened.push_back(path);
    picturesAsked = wantPictures;
    scan::OpenedSource o;
    if (path.find("locked") != std::string::npos) {
      o.problem = "The PDF is protected by a password.";
      return o;
    }
    auto s = std::make_unique<Source>();
    s->pages = files[path];
    s->count = path.find("long") != std::string::npos ? 300 : static_cast<int>(s->pages.size());
    o.source = std::move(s);
    return o;
  }
  std::unique_ptr<scan::PageRecognizer> recognizer(std::string&) override {
    auto r = std::make_unique<Recognizer>();
    r->pages = &current;
    return r;
  }

  std::map<std::string, std::vector<std::vector<std::string>>> files;
  std::vector<std::vector<std::string>> current;
  std::vector<std::string> opened;
  bool picturesAsked = false;
};

// The work done at once, on the caller's thread.
struct InlineWork : LongWork {
  void run(const std::string& label, scan::ScanControl&, const std::atomic<int64_t>&,
           const std::function<void()>& work) override {
    labels.push_back(label);
    work();
  }
  std::vector<std::string> labels;
};

const std::vector<std::string> kDeed{"Beginning",  "at",   "a",      "stake;", "thence", "North",
                                     "45°30'00\"", "East", "1OO.00", "feet;",  "thence", "South",
                                     "44°30'00\"", "East", "50.00",  "feet."};

struct ScanCommands : DocumentWindow {
  ScriptedEngines engines;
  InlineWork work;
  void SetUp() override {
    DocumentWindow::SetUp();
    plotter.reset();
    view = FakeMainView{};
    PlotterPorts ports{view, entries, minmap, dialogs, clipboard, &files};
    ports.deedText = &deedText;
    ports.scanning = ScanPorts{&work, [this](std::string&) { return &engines; }};
    plotter = std::make_unique<Plotter>(ports, SettingsFile{}, MeasurementSystem::ImperialUS);
    entries.attach(test::peer(*plotter).entryRows());
    plotter->setDocumentPlaces(places);
    plotter->startup();
  }
  void importScan(const std::string& path) {
    files.expectOpen(path);
    command(entry::mnuImportScan);
  }
};

TEST_F(ScanCommands, TheDialogOpensOnTheRecognisedTextBesideThePages) {
  engines.files["deed.png"] = {kDeed};
  engines.current = {kDeed};
  deedText.expect([](DeedTextForm& form, const DeedTextActions& actions) {
    ASSERT_TRUE(form.scanned());
    ASSERT_EQ(form.pages().size(), 1u);
    ASSERT_EQ(form.reading().calls.size(), 2u);
    // The first call holds the word recognised with little confidence.
    EXPECT_TRUE(form.reading().calls[0].uncertain);
    EXPECT_NE(form.reading().calls[0].reason.find("1OO.00"), std::string::npos);
    EXPECT_EQ(form.doubtfulWords().size(), 1u);
    EXPECT_TRUE(actions.insert(form));
  });
  importScan("deed.png");
  EXPECT_EQ(engines.opened, (std::vector<std::string>{"deed.png"}));
  EXPECT_TRUE(engines.picturesAsked);
  EXPECT_EQ(work.labels, (std::vector<std::string>{kScanProgressLabel}));
  EXPECT_EQ(table().cell(0, NS), "N");
  EXPECT_EQ(table().cell(0, Distance), "100");
  EXPECT_EQ(table().cell(1, Distance), "50");
}

TEST_F(ScanCommands, WhatStopsTheImportIsSaidAndNothingIsInserted) {
  entries.click(0, NS);
  entries.type("n\r10\r0\r0\re\r25\r");
  engines.files["letter.png"] = {{"Dear", "members,", "the", "supper", "is", "on", "Friday."}};
  engines.files["blank.png"] = {{}};
  const std::pair<std::string, std::string> cases[] = {
      {"locked.pdf", "The PDF is protected by a password."},
      {"letter.png", scan::kNoCallsFound},
      {"blank.png", "The page is blank: no text was found on it."},
  };
  for (const auto& [file, message] : cases) {
    engines.current = engines.files[file];
    dialogs.expectMessage(message);
    importScan(file);
    EXPECT_EQ(deedText.shown, 0) << file;
    EXPECT_EQ(table().cell(0, Distance), "25") << file;
  }
}

TEST_F(ScanCommands, ALongFilesPagesAreAskedFor) {
  engines.files["long.pdf"] = std::vector<std::vector<std::string>>(300);
  engines.current = std::vector<std::vector<std::string>>(300);
  engines.current[11] = kDeed;
  dialogs.expectInput(
      "The file has 300 pages; Quorvel reads at most 50 pages of a deed at a time: choose the pages that hold "
      "it.\r\n\r\n" +
          std::string(kScanPagesPrompt),
      "12");
  deedText.expect([](DeedTextForm& form, const DeedTextActions&) {
    ASSERT_EQ(form.pages().size(), 1u);
    EXPECT_EQ(form.pages()[0].number, 12);
    EXPECT_EQ(form.reading().calls.size(), 2u);
  });
  importScan("long.pdf");
  EXPECT_EQ(engines.opened.size(), 2u);

  // Cancelling the question ends the import; a list that is none is said.
  dialogs.expectInput(
      "The file has 300 pages; Quorvel reads at most 50 pages of a deed at a time: choose the pages that hold "
      "it.\r\n\r\n" +
          std::string(kScanPagesPrompt),
      "");
  importScan("long.pdf");
  dialogs.expectInput(
      "The file has 300 pages; Quorvel reads at most 50 pages of a deed at a time: choose the pages that hold "
      "it.\r\n\r\n" +
          std::string(kScanPagesPrompt),
      "twelve");
  dialogs.expectMessage("\"twelve\" is no list of pages: give them as 3-5, 4 or 1,3-6.");
  importScan("long.pdf");
  EXPECT_EQ(deedText.shown, 1);
}

TEST_F(ScanCommands, ACancelledChoiceOfFileReadsNothing) {
  files.expectOpen(std::nullopt);
  command(entry::mnuImportScan);
  EXPECT_TRUE(engines.opened.empty());
  EXPECT_TRUE(work.labels.empty());
}

}  // namespace
}  // namespace quorvel::test
