// "Show &Labels" in the window's controller: a check entry, off at first,
// remembered in the user's settings, and the map repainted at once with the
// result line left as it was.
#include <gtest/gtest.h>

#include "app/plotter.h"
#include "io/user_settings_file.h"
#include "output/map_bitmap.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

struct LabelsWindow : ::testing::Test, test::PlotterFixture {
  UserSettingsFile store;  // for the run: what another run would read back

  void SetUp() override { ports.userSettings = &store; }
  bool checked() const { return view.shownMenus.find(entry::mnuLabels)->checked; }
  size_t labelsDrawn() const {
    size_t n = 0;
    for (const auto& op : minmap.ops) {
      if (op.name == "Cls") n = 0;
      if (op.name == "Label") ++n;
    }
    return n;
  }
};

TEST_F(LabelsWindow, OffAtFirstThenSwitchedAndRemembered) {
  start();
  const MenuItem* item = plotter->menus().find(entry::mnuLabels);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->checkable);
  EXPECT_EQ(item->caption, "Show &Labels");
  EXPECT_FALSE(checked());

  plotter->menuCommand("demosample2");
  EXPECT_EQ(labelsDrawn(), 0u);
  plotter->menuCommand(entry::mnuGap);
  const std::string gap = view.acresbox;
  ASSERT_EQ(gap.rfind("Gap = ", 0), 0u);

  plotter->menuCommand(entry::mnuLabels);
  EXPECT_TRUE(checked());
  EXPECT_TRUE(test::peer(*plotter).driver().showLabels());
  EXPECT_GT(labelsDrawn(), 0u);
  EXPECT_EQ(view.acresbox, gap);  // the result line keeps its figure
  EXPECT_EQ(store.value("map/showLabels"), "1");

  // The next run starts as this one was left.
  start();
  EXPECT_TRUE(checked());
  EXPECT_TRUE(test::peer(*plotter).driver().showLabels());
  plotter->menuCommand("demosample2");
  EXPECT_GT(labelsDrawn(), 0u);

  plotter->menuCommand(entry::mnuLabels);
  EXPECT_FALSE(checked());
  EXPECT_EQ(labelsDrawn(), 0u);
  EXPECT_EQ(store.value("map/showLabels"), "0");
}

// The labels of the picture on screen, drawn since the last Cls.
std::vector<std::string> shownLabels(const test::RecordingSurface& box) {
  std::vector<std::string> out;
  for (const auto& op : box.ops) {
    if (op.name == "Cls") out.clear();
    if (op.name == "Label") out.push_back(op.text);
  }
  return out;
}

bool anyEndsWith(const std::vector<std::string>& texts, const std::string& end) {
  for (const std::string& t : texts) {
    if (t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0) return true;
  }
  return false;
}

// The map shows the document as it is: a unit chosen or a whole table
// converted redraws it, scale bar and labels in the new unit.
TEST_F(LabelsWindow, AUnitChangeAndAGlobalConversionRedrawTheMap) {
  start();
  plotter->menuCommand(entry::mnuLabels);
  plotter->menuCommand("demosample2");
  ASSERT_TRUE(anyEndsWith(shownLabels(minmap), " ft"));
  ASSERT_FALSE(anyEndsWith(shownLabels(minmap), " m"));
  plotter->onUnitSelected(1);
  EXPECT_TRUE(anyEndsWith(shownLabels(minmap), " m"));
  EXPECT_FALSE(anyEndsWith(shownLabels(minmap), " ft"));

  plotter->onUnitSelected(0);
  ASSERT_TRUE(anyEndsWith(shownLabels(minmap), " ft"));
  dialogs.answerAll(Answer::Yes);  // the conversion's question
  plotter->menuCommand(entry::mnuGlobalFeetToMeters);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
  EXPECT_TRUE(anyEndsWith(shownLabels(minmap), " m"));
  EXPECT_FALSE(anyEndsWith(shownLabels(minmap), " ft"));
}

TEST_F(LabelsWindow, BeforeAnyMapTheSwitchDrawsNothing) {
  start();
  plotter->menuCommand(entry::mnuLabels);
  EXPECT_TRUE(minmap.ops.empty());
  EXPECT_TRUE(checked());
}

TEST_F(LabelsWindow, ALabelWithoutRoomIsTheToolTipOfItsCourse) {
  start();
  minmap.setSize(1500, 1500);  // a map box too small for most calls
  plotter->menuCommand(entry::mnuLabels);
  plotter->menuCommand("demosample2");
  const LabelLayout& l = test::peer(*plotter).driver().labelLayout();
  ASSERT_FALSE(l.dropped.empty());
  const DroppedLabel& d = l.dropped.front();
  // The middle of its course, in pixels of the box.
  const double x = ((d.target.ax + d.target.bx) / 2 - minmap.scaleLeft()) / kTwipsPerPixel;
  const double y = ((d.target.ay + d.target.by) / 2 - minmap.scaleTop()) / kTwipsPerPixel;
  EXPECT_EQ(plotter->map().toolTip(x, y), d.text);
  EXPECT_EQ(plotter->map().toolTip(-500, -500), "");
}

// Where the sample's point of beginning shows in the map box, in pixels.
void pobPixel(Plotter& p, const test::RecordingSurface& box, double& x, double& y) {
  const GroundPoint pob = test::peer(p).driver().ground()->lots[0].pointOfBeginning;
  const double s = test::peer(p).driver().state().scaleFactor;
  x = (pob.east * s - box.scaleLeft()) / kTwipsPerPixel;
  y = (-pob.north * s - box.scaleTop()) / kTwipsPerPixel;
}

TEST_F(LabelsWindow, WheelZoomsAboutThePointerDragPansDoubleClickFits) {
  start();
  plotter->map().onWheel(100, 100, 1);  // before any map: nothing
  EXPECT_TRUE(minmap.ops.empty());

  plotter->menuCommand("demosample2");
  plotter->menuCommand(entry::mnuGap);
  const std::string gap = view.acresbox;
  const float fitted = test::peer(*plotter).driver().state().scaleFactor;
  double x0, y0;
  pobPixel(*plotter, minmap, x0, y0);

  // Three notches in at the point of beginning: it stays under the pointer.
  plotter->map().onWheel(x0, y0, 3);
  EXPECT_FLOAT_EQ(test::peer(*plotter).driver().state().scaleFactor, fitted * 1.953125f);
  double x1, y1;
  pobPixel(*plotter, minmap, x1, y1);
  EXPECT_NEAR(x1, x0, 1e-3);
  EXPECT_NEAR(y1, y0, 1e-3);

  // A drag of (20, -10) pixels takes it along.
  plotter->map().onDrag(20, -10);
  pobPixel(*plotter, minmap, x1, y1);
  EXPECT_NEAR(x1, x0 + 20, 1e-3);
  EXPECT_NEAR(y1, y0 - 10, 1e-3);
  EXPECT_EQ(view.acresbox, gap);  // zoom and pan leave the result line alone

  plotter->map().onDoubleClick();
  EXPECT_FLOAT_EQ(test::peer(*plotter).driver().state().scaleFactor, fitted);
  pobPixel(*plotter, minmap, x1, y1);
  EXPECT_NEAR(x1, x0, 1e-3);

  // The Redraw button fits again too; an edit's redraw keeps the view.
  plotter->map().onWheel(x0, y0, -2);
  EXPECT_LT(test::peer(*plotter).driver().state().scaleFactor, fitted);
  plotter->toolbar(0);
  EXPECT_FLOAT_EQ(test::peer(*plotter).driver().state().scaleFactor, fitted);
}

// Once Clear All has blanked the box, nothing of the cleared map comes back:
// not by the wheel, a drag, a double-click or Show Labels.
TEST_F(LabelsWindow, AClearedMapStaysBlankWhenZoomedPannedOrLabelled) {
  start();
  plotter->menuCommand("demosample2");
  plotter->map().onWheel(100, 100, 2);
  dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::OK);
  plotter->menuCommand("clearAll");
  ASSERT_TRUE(dialogs.allConsumed());
  ASSERT_EQ(minmap.ops.back().name, "Cls");
  const size_t cleared = minmap.ops.size();
  plotter->map().onWheel(100, 100, 1);
  plotter->map().onDrag(20, -10);
  plotter->map().onDoubleClick();
  plotter->menuCommand(entry::mnuLabels);
  for (size_t k = cleared; k < minmap.ops.size(); ++k) {
    EXPECT_EQ(minmap.ops[k].name, "Cls") << "drawn on the cleared map: " << minmap.ops[k].name;
  }
  EXPECT_EQ(test::peer(*plotter).driver().ground(), nullptr);  // no figures of the cleared table either
}

// The map box of the bitmap copy: records the scale of the drawing each size
// got.
struct RecordingMapBox : MapBox {
  test::RecordingSurface& surface;
  const RedrawDriver* driver = nullptr;
  std::vector<double> copiedScales;
  explicit RecordingMapBox(test::RecordingSurface& s) : surface(s) {}
  void setSize(double w, double h) override { surface.setSize(w, h); }
  void setBackColor(Rgb) override {}
  bool placePictureOnClipboard() override {
    copiedScales.push_back(driver->state().scaleFactor);
    return true;
  }
};

TEST_F(LabelsWindow, TheBitmapCopyIsOfTheWholeMapAndTheViewComesBack) {
  RecordingMapBox box(minmap);
  ports.mapBox = &box;
  start();
  box.driver = &test::peer(*plotter).driver();
  plotter->menuCommand("demosample2");
  const float fitted = test::peer(*plotter).driver().state().scaleFactor;
  plotter->map().onWheel(100, 100, 4);
  const float zoomed = test::peer(*plotter).driver().state().scaleFactor;
  ASSERT_GT(zoomed, fitted);

  plotter->menuCommand(entry::filemakebmp);
  // Drawn on the doubled box, fitted to it: twice the fitted scale.
  ASSERT_EQ(box.copiedScales.size(), 1u);
  EXPECT_FLOAT_EQ(box.copiedScales[0], 2 * fitted);
  EXPECT_FLOAT_EQ(test::peer(*plotter).driver().state().scaleFactor, zoomed);
}

}  // namespace
}  // namespace quorvel
