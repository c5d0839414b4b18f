// A monkey in the real window: a seeded stream of thousands of random steps
// (keys in the entry boxes, Alt and Ctrl chords among them, clicks that move
// the focus, scrolling, tag menu choices, the row buttons, menu commands and
// the message boxes and input boxes they bring) is played on the window under
// the offscreen platform and, step for step, on the controller with the
// headless entry area the editor's tests use. After every step the window must
// be up and show what the headless one shows: the same table, the same boxes,
// the same focus, the same messages. Undo and Redo are among the steps; at
// the end every step is undone, which must give the table the stream started
// from (or the last sample it loaded, which starts a new history), and every
// step redone, which must give the final table again. QUORVEL_MONKEY_SEED=N
// plays stream N.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/edit_history.h"
#include "app/menu_model.h"
#include "app/plotter.h"
#include "editor/field_rules.h"
#include "platform/file_dialogs.h"
#include "qt/cp1252.h"
#include "qt/entry_grid.h"
#include "qt/main_window.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/main_window_peer.h"
#include "support/recording_surface.h"

namespace quorvel {
namespace {

constexpr int kSteps = 2500;

// Message boxes and input boxes answered the same way on both sides: OK where
// that is the only button, otherwise Yes to every third question and No or
// Cancel to the rest; an input box gets a number every other time.
class MonkeyDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string& text, Buttons buttons, Icon, const std::string&) override {
    shown.push_back(text);
    switch (buttons) {
      case Buttons::OK:
        return Answer::OK;
      case Buttons::OKCancel:
        return ++questions_ % 3 == 0 ? Answer::OK : Answer::Cancel;
      case Buttons::YesNo:
      case Buttons::YesNoCancel:
        return ++questions_ % 3 == 0 ? Answer::Yes : Answer::No;
    }
    return Answer::Cancel;
  }
  std::string inputBox(const std::string& prompt, const std::string&, const std::string&) override {
    shown.push_back("input: " + prompt);
    return ++inputs_ % 2 ? "12.5" : "";
  }
  void beep() override { ++beeps; }

  std::vector<std::string> shown;
  int beeps = 0;

 private:
  int questions_ = 0, inputs_ = 0;
};

// The Save As and Open dialogs, cancelled (a save question answered Yes
// brings one).
class CancellingFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> saveFileName(const FileDialogRequest&) override {
    shown.push_back("save");
    return std::nullopt;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override {
    shown.push_back("open");
    return std::nullopt;
  }
  std::vector<std::string> shown;
};

// The menu commands the monkey picks from: every one that works on the
// table, the map or the clipboard (the file dialogs, printing, help and the
// exit are left out).
struct MenuPick {
  const char* menu;
  const char* entry;
  int index;
};
const MenuPick kMenuPicks[] = {
    {menu::Editmenu, entry::EditDeleteActive, -1},
    {menu::Editmenu, entry::EditDeleteAll, -1},
    {menu::mnuView, entry::mnuRedraw, -1},
    {menu::mnuView, entry::mnuAcres, -1},
    {menu::mnuView, entry::mnuHectares, -1},
    {menu::mnuView, entry::mnuGap, -1},
    {menu::mnuView, entry::mnuPeri, -1},
    {menu::mnuConversions, entry::mnuChains, -1},
    {menu::mnuConversions, entry::mnuFeetToMeters, -1},
    {menu::mnuConversions, entry::mnuShortcutChains, -1},
    {menu::mnuConversions, entry::mnuShortcutVaras, -1},
    {menu::mnuConversions, entry::mnuGlobalFeetToMeters, -1},
    {menu::mnuConversions, entry::mnuGlobal, 1},
    {menu::mnuConversions, entry::mnuGlobal, 5},
    {menu::mnuHelp, entry::demosample1, -1},
    {menu::mnuHelp, entry::demosample3, -1},
    {menu::mnuHelp, entry::demosample6, -1},
    {menu::mnuFile, entry::Fileprinttext, -1},
    {menu::Editmenu, entry::mnuCopyLegal, -1},
};

// Keys typed into a box, as characters ('\r' Enter, '\b' Backspace).
const char kKeys[] = "0123456789012345.NSEWnsewLRlr+-BCNOxq \r\r\b\b";
// Letters sent with Alt, none of them a menu's access key.
const char kAltLetters[] = "nslrkqjx";

struct Monkey : ::testing::Test {
  // The window.
  MonkeyDialogs windowDialogs;
  test::FakeClipboard windowClipboard;
  CancellingFileDialogs windowFiles;
  std::unique_ptr<MainWindow> window;
  // The headless controller beside it.
  MonkeyDialogs modelDialogs;
  test::FakeClipboard modelClipboard;
  CancellingFileDialogs modelFiles;
  test::FakeMainView view;
  test::FakeEntryView entries;
  test::RecordingSurface minmap{4095, 4095};
  std::unique_ptr<Plotter> model;
  // The tag menu's answers, the same on both sides.
  std::vector<TagMenuChoice> tagChoices;
  size_t windowTagChoice = 0;
  std::string lastStep;
  // The document the history starts from: the empty start, or the last
  // sample loaded.
  DocumentState baseline;
  std::vector<std::string> history;
  bool lastButtonInsert = true;
  bool cutOrPasteChangedABox = false;  // the step before was a cut or paste that changed the focused box  // the row
                                       // button that has the focus, when one has it

  void SetUp() override {
    window = std::make_unique<MainWindow>(SettingsFile{}, MeasurementSystem::ImperialUS, &windowDialogs,
                                          &windowClipboard, &windowFiles);
    window->setQuitHandler([] {});
    model = std::make_unique<Plotter>(PlotterPorts{view, entries, minmap, modelDialogs, modelClipboard, &modelFiles},
                                      SettingsFile{}, MeasurementSystem::ImperialUS);
    entries.attach(model->entryEvents());
    model->startup();
    baseline = test::peer(*model).documentState();
    test::peer(*window).grid().setTagMenuRunner([this](QMenu& menu) -> QAction* {
      const TagMenuChoice choice =
          windowTagChoice < tagChoices.size() ? tagChoices[windowTagChoice++] : TagMenuChoice::Dismissed;
      for (QAction* a : menu.actions())
        if (!a->isSeparator() && tagMenuChoice(a->data().toString().toStdString()) == choice) return a;
      return nullptr;
    });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (QAction* a : window->menuBar()->actions()) {
      const QString text = a->text();
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      if (amp >= 0 && amp + 1 < text.size()) {
        ASSERT_EQ(std::string(kAltLetters).find(text[amp + 1].toLower().toLatin1()), std::string::npos)
            << "Alt+" << text[amp + 1].toLatin1() << " opens a menu";
      }
    }
  }
  void TearDown() override {
    window->setQuitHandler([] {});
    window.reset();
    model.reset();
  }

  QLineEdit* box(int i, int k) { return test::peer(*window).grid().box(i, k); }

  void click(int i, int k) {
    lastStep = "click " + std::to_string(i) + "," + std::to_string(k);
    QTest::mouseClick(box(i, k), Qt::LeftButton);
    entries.click(i, k);
    // Where in its text a click puts the caret is the widget's affair; the
    // monkey then goes to the end of the text, on both sides.
    if (QApplication::focusWidget() == box(i, k)) box(i, k)->setCursorPosition(box(i, k)->text().size());
    if (entries.boxHasFocus(i, k)) entries.select(entries.boxText(i, k).size(), 0);
  }
  void key(char c, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    lastStep = std::string("key [") +
               (c == '\r'   ? "Enter"
                : c == '\b' ? "Backspace"
                            : std::string(1, c)) +
               "]" + (mods & Qt::AltModifier ? " with Alt" : "");
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    if (c == '\r')
      QTest::keyClick(target, Qt::Key_Return, mods);
    else if (c == '\b')
      QTest::keyClick(target, Qt::Key_Backspace, mods);
    else
      QTest::keyClick(target, c, mods);
    // Space presses a row button that has the focus, as a button does.
    if (c == ' ' && !(mods & Qt::AltModifier) && entries.focus().control == test::FakeEntryView::Control::Button) {
      pressRowButton(lastButtonInsert);
      return;
    }
    entries.type(std::string(1, c));
  }
  void pressRowButton(bool insert) {
    if (insert)
      test::peer(*model).entryEvents().commandInsert();
    else
      test::peer(*model).entryEvents().commandDelete();
  }
  // Ctrl with a letter: the Edit menu's keys and the map commands' shortcuts.
  void ctrl(char letter, const char* menuName, const char* entryName) {
    lastStep = std::string("Ctrl+") + letter;
    const std::string before = focusedModelText();
    if (QWidget* target = QApplication::focusWidget()) QTest::keyClick(target, letter, Qt::ControlModifier);
    runInModel(menuName, entryName, -1);
    cutOrPasteChangedABox = (letter == 'x' || letter == 'v') && focusedModelText() != before;
  }
  std::string focusedModelText() const {
    if (entries.focus().control != test::FakeEntryView::Control::Box) return "\x01";
    return entries.boxText(entries.focus().box.row, entries.focus().box.col);
  }
  void runInModel(const char* menuName, const char* entryName, int index) {
    model->onMenuOpening(menuName);
    const MenuItem* item = model->menus().find(entryName, index);
    ASSERT_NE(item, nullptr) << entryName;
    if (item->enabled && item->visible) model->menuCommand(item->command, index);
  }
  void menuCommand(const MenuPick& pick) {
    lastStep = std::string("menu ") + pick.entry + (pick.index >= 0 ? " " + std::to_string(pick.index) : "");
    QMenu* menu = test::peer(*window).menu(pick.menu);
    QAction* action = test::peer(*window).action(pick.entry, pick.index);
    ASSERT_TRUE(menu && action) << lastStep;
    emit menu->aboutToShow();  // what opening the menu does first
    // A user can choose only an entry the menu shows and offers.
    if (action->isVisible() && action->isEnabled()) action->trigger();
    runInModel(pick.menu, pick.entry, pick.index);
  }
  void scroll(int value) {
    lastStep = "scroll " + std::to_string(value);
    test::peer(*window).grid().scrollBar()->setValue(value);
    entries.scrollTo(value);
  }
  // Edit > Undo or Redo with the focus on the utility box, which has no
  // typing of its own to take back: the document's steps, on both sides.
  void undoOrRedo(bool redo) {
    test::peer(*window).grid().focusUtility();
    entries.focusUtility();
    lastStep = redo ? "Redo" : "Undo";
    // A box that refused its text keeps the focus, and with typing of its
    // own its own undo comes first (how far back that goes is the text box's
    // affair, which the headless boxes do not copy): then only the focus
    // moved. A box refilled since has none, and the steps come next.
    if (entries.focus().control != test::FakeEntryView::Control::Utility &&
        (redo ? entries.canRedo() : entries.canUndo())) {
      lastStep += " (the focus kept by a refusal)";
      return;
    }
    menuCommand(MenuPick{menu::Editmenu, redo ? entry::EditRedo : entry::EditUndo, -1});
    lastStep = redo ? "Redo" : "Undo";
  }
  void rowButton(bool insert) {
    lastStep = insert ? "Insert" : "Delete";
    QTest::mouseClick(insert ? test::peer(*window).grid().insertButton() : test::peer(*window).grid().deleteButton(),
                      Qt::LeftButton);
    entries.clickButton();
    lastButtonInsert = insert;
    pressRowButton(insert);
  }

  // The window is up and shows what the headless side shows.
  void expectSame(int step) {
    QCoreApplication::processEvents();
    history.push_back(lastStep);
    if (history.size() > 16) history.erase(history.begin());
    std::string recent;
    for (const std::string& h : history) recent += "\n  " + h;
    SCOPED_TRACE("step " + std::to_string(step) + ", the last steps:" + recent);
    ASSERT_TRUE(window->isVisible()) << "the window is gone";
    const CourseTable& w = test::peer(*window).controller().table();
    const CourseTable& m = test::peer(*model).table();
    ASSERT_EQ(w.rowExtent(), m.rowExtent());
    for (int r = 0; r < kTableRows; ++r) ASSERT_EQ(w.row(r), m.row(r)) << "table row " << r;
    for (int i = 0; i < 10; ++i)
      for (int k = 1; k <= 10; ++k)
        ASSERT_EQ(toCp1252(box(i, k)->text()), entries.boxText(i, k)) << "box " << i << "," << k;
    ASSERT_EQ(test::peer(*window).grid().scrollValue(), entries.scrollValue());
    if (entries.focus().control == test::FakeEntryView::Control::Box) {
      const BoxId b = entries.focus().box;
      ASSERT_EQ(QApplication::focusWidget(), box(b.row, b.col))
          << "the focus should be in box " << b.row << "," << b.col;
    }
    if (windowDialogs.shown != modelDialogs.shown) {
      auto tail = [](const std::vector<std::string>& v) {
        std::string out;
        for (size_t i = v.size() > 4 ? v.size() - 4 : 0; i < v.size(); ++i) out += " [" + v[i] + "]";
        return out;
      };
      FAIL() << "the window showed" << tail(windowDialogs.shown) << "\nthe controller showed"
             << tail(modelDialogs.shown);
    }
    ASSERT_EQ(windowFiles.shown, modelFiles.shown);
    ASSERT_EQ(windowDialogs.beeps, modelDialogs.beeps);
    ASSERT_EQ(windowClipboard.text(), modelClipboard.text());
    ASSERT_EQ(static_cast<int>(windowTagChoice), entries.tagMenuOpenings) << "tag menu openings";
  }

  void play(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    for (int i = 0; i < kSteps; ++i) {
      const TagMenuChoice choices[] = {TagMenuChoice::Dismissed, TagMenuChoice::None,   TagMenuChoice::Beginning,
                                       TagMenuChoice::Close,     TagMenuChoice::NewLot, TagMenuChoice::Origin};
      tagChoices.push_back(choices[pick(6)]);
      entries.answerTagMenu(tagChoices.back());
    }
    click(0, NS);
    for (int step = 0; step < kSteps; ++step) {
      const bool afterCutOrPaste = cutOrPasteChangedABox;
      cutOrPasteChangedABox = false;
      const unsigned what = pick(100);
      if (what < 55) {
        key(kKeys[pick(sizeof kKeys - 1)]);
      } else if (what < 62) {
        key(kAltLetters[pick(sizeof kAltLetters - 1)], Qt::AltModifier);
      } else if (what < 75) {
        click(static_cast<int>(pick(10)), 1 + static_cast<int>(pick(10)));
      } else if (what < 80) {
        scroll(static_cast<int>(pick(4) == 0 ? pick(192) : pick(6)));
      } else if (what < 84) {
        rowButton(pick(2) == 0);
      } else if (what < 88) {
        switch (pick(7)) {
          case 0:
            // Undo right after a cut or paste: that edit is taken back. (How
            // far back Undo goes after plain typing is the text box's own
            // affair, which the headless boxes do not copy.)
            if (afterCutOrPaste)
              ctrl('z', menu::Editmenu, entry::EditUndo);
            else
              ctrl('v', menu::Editmenu, entry::Editpaste);
            break;
          case 1:
            ctrl('x', menu::Editmenu, entry::Editcut);
            break;
          case 2:
            ctrl('c', menu::Editmenu, entry::Editcopy);
            break;
          case 3:
            ctrl('v', menu::Editmenu, entry::Editpaste);
            break;
          case 4:
            ctrl('g', menu::mnuView, entry::mnuGap);
            break;
          case 5:
            ctrl('m', menu::mnuView, entry::mnuPeri);
            break;
          default:
            ctrl('a', menu::mnuView, entry::mnuAcres);
            break;
        }
      } else if (what < 92) {
        undoOrRedo(pick(3) == 0);
      } else {
        const MenuPick& p = kMenuPicks[pick(sizeof kMenuPicks / sizeof kMenuPicks[0])];
        menuCommand(p);
        // A sample loaded (nothing unsaved after it) starts a new history.
        if (std::string(p.menu) == menu::mnuHelp && !test::peer(*model).documentModified())
          baseline = test::peer(*model).documentState();
      }
      expectSame(step);
      if (HasFatalFailure()) return;
    }
    undoAllAndRedoAll();
  }

  static bool sameTable(const CourseTable& a, const CourseTable& b) {
    for (int r = 0; r < kTableRows; ++r) {
      if (!(a.row(r) == b.row(r))) return false;
    }
    return true;
  }

  void undoAllAndRedoAll() {
    // Whatever is still typed goes in first, as a step of its own; a text
    // a box refuses is taken out of it (the user mends it).
    for (int tries = 0; tries < 3; ++tries) {
      test::peer(*window).grid().focusUtility();
      entries.focusUtility();
      if (entries.focus().control != test::FakeEntryView::Control::Box) break;
      const BoxId b = entries.focus().box;
      box(b.row, b.col)->setText(QString());
      entries.setBoxText(b.row, b.col, "");
    }
    lastStep = "the focus to the utility box";
    expectSame(kSteps);
    if (HasFatalFailure()) return;
    ASSERT_EQ(entries.focus().control, test::FakeEntryView::Control::Utility);
    ASSERT_LT(test::peer(*model).history().size(), kEditHistoryLimit) << "the stream outgrew the history";
    const int steps = static_cast<int>(test::peer(*model).history().size());
    // Steps the stream left undone are done first: the final table is the
    // one of every step done.
    for (int n = 0; test::peer(*model).history().canRedo() && n <= steps; ++n) {
      undoOrRedo(true);
      expectSame(kSteps);
      if (HasFatalFailure()) return;
    }
    const DocumentState final = test::peer(*model).documentState();
    int undone = 0;
    while (test::peer(*model).history().canUndo() && undone <= steps) {
      undoOrRedo(false);
      expectSame(kSteps + ++undone);
      if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(sameTable(test::peer(*model).table(), baseline.table))
        << "undo all: not the table the stream started from";
    EXPECT_TRUE(sameTable(test::peer(*window).controller().table(), baseline.table));
    EXPECT_TRUE(test::peer(*model).documentState().sameContent(baseline));
    int redone = 0;
    while (test::peer(*model).history().canRedo() && redone <= steps) {
      undoOrRedo(true);
      expectSame(kSteps + undone + ++redone);
      if (HasFatalFailure()) return;
    }
    EXPECT_EQ(redone, undone);
    EXPECT_TRUE(sameTable(test::peer(*model).table(), final.table)) << "redo all: not the table the stream ended with";
    EXPECT_TRUE(sameTable(test::peer(*window).controller().table(), final.table));
    EXPECT_TRUE(test::peer(*model).documentState().sameContent(final));
  }
};

TEST_F(Monkey, TheWindowDoesWhatTheControllerDoesStepForStep) {
  const char* one = std::getenv("QUORVEL_MONKEY_SEED");
  play(one ? static_cast<unsigned>(std::strtoul(one, nullptr, 10)) : 20261218u);
}

}  // namespace
}  // namespace quorvel
