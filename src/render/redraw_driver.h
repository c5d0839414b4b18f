// redrawMap, the redraw driver of the main window's map.
//
// One redraw: the row pass builds the CourseList from table rows 0 to
// RowExtent + 1, rescaling fits it into the map box, drawMap draws it, the red
// "x" marks the end and the area texts are built. The figure commands
// (map_figures.h) run it with the area or perimeter accumulation switched
// on. Nothing here shows a message: what a redraw
// or a command has to say comes back as its Notices, for the caller to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/closure.h"
#include "core/course_table.h"
#include "core/ground_traverse.h"
#include "core/map_options.h"
#include "core/notices.h"
#include "core/traverse.h"
#include "render/drawing_surface.h"
#include "render/label_cache.h"
#include "render/label_layout.h"
#include "render/map_labels.h"
#include "render/map_view.h"
#include "render/rescaling.h"

namespace quorvel {

struct DrawTarget;

// After the description of a failure of the redraw that neither a row nor
// the drawing pass accounts for: "Overflow.  Error drawing map". It says what
// failed without the routine's name the message once ended with.
inline constexpr const char* kDriverFailed = ".  Error drawing map";

class RedrawDriver {
 public:
  // Reads the table; never writes it.
  RedrawDriver(const CourseTable& table, DrawingSurface& minmap, MapLabels& labels);

  // What the scale box and the unit buttons show, and the scale steps of
  // the settings file; read by every redraw.
  ScaleInputs& scale() { return scale_; }
  const ScaleInputs& scale() const { return scale_; }
  PrintOptions& printOptions() { return printOptions_; }
  const PrintOptions& printOptions() const { return printOptions_; }

  // The labelled map ("Show &Labels"): off draws the plain map, the courses
  // and the end marker alone.
  void setShowLabels(bool on) { showLabels_ = on; }
  bool showLabels() const { return showLabels_; }
  // The labels of the last screen redraw: those placed and those dropped
  // for want of room.
  const LabelLayout& labelLayout() const { return labelLayout_; }
  // The labels of the last print pass, its line and curve tables among
  // them (the printout prints those below the map).
  const LabelLayout& printLabels() const { return printLabels_; }
  // The screen's layouts, made once per fitted view and zoom
  // (render/label_cache.h).
  const LabelCache& labelCache() const { return labelCache_; }

  // The map box's zoom and pan. The next redraw or repaint draws with it;
  // view().fit() brings the whole map back.
  MapView& view() { return view_; }
  const MapView& view() const { return view_; }

  // The printer of a print pass (state().PrintPass set by the printout); null
  // otherwise.
  void setPrinter(PrinterSurface* printer) { printer_ = printer; }

  // The redraw driver: rows 0 .. RowExtent + 1, RowExtent taken as at most
  // 200. Returns the messages of its failures, in order.
  Notices redrawMap();
  // The map of the last redraw drawn again on the map box as it is now (the
  // labels switched, the view zoomed or panned): the same course list, no
  // row pass, no message, and the result line and the AutoScale label left
  // as they are. Nothing before the first redraw.
  void repaint();
  // The box was blanked without a redraw (Clear All, an undo to a table never
  // drawn): the course list and figures of the map it showed are dropped, so
  // no repaint brings that map back, and the view is fitted again.
  // MapShownFlag stays as it is: the File menu's entries follow it alone.
  void forgetDrawing();

  // The result of the last figure command as its pieces: one text for one lot,
  // one per lot and a total for several (core/closure.h); the result line
  // shows them joined. Empty before the first command and after a command
  // that showed nothing.
  const std::vector<std::string>& resultParts() const { return resultParts_; }

  // One-shot: the next redraw request only ends the suppression and draws
  // nothing. SuppressRedrawOnce(false) ends it without a request.
  void suppressRedrawOnce(bool suppress = true) { suppressRedrawOnce_ = suppress; }
  // Set by every redraw that runs; enables the File menu's saving and printing.
  bool mapShownFlag = false;

  CourseList& courseList() { return courseList_; }
  const CourseList& courseList() const { return courseList_; }
  TraverseState& state() { return state_; }
  const TraverseState& state() const { return state_; }
  // The ground traverse of the last redraw, the source of every figure; null
  // before the first redraw and after a redraw that failed.
  const GroundTraverse* ground() const { return ground_ ? &*ground_ : nullptr; }
  // The area texts of the last redraw, of each lot and their total when
  // there are several (built from an area of 0 unless an area command asked
  // for the area): acres with square feet, square metres with hectares,
  // whatever the unit.
  std::string lastAcresText() const { return joinedParts(acresParts_); }
  std::string lastHectaresText() const { return joinedParts(hectaresParts_); }
  DrawingSurface& minmap() { return minmap_; }

 private:
  // The figure commands run redraws of their own and read the figures.
  friend class MapFigures;

  void setAcresbox(const std::string& text);
  // The result line shows the pieces joined; resultParts() keeps them.
  void showResult(const std::vector<std::string>& parts);
  // The labelled map's overlay, on the screen or in a print pass on the
  // printer.
  void drawLabels(DrawTarget& target);
  // The view on the screen drawing rescaling just fitted; keeps the fitted
  // corner for the labels.
  void applyView(DrawTarget& target);
  // The screen's labels of the current view, from the cache.
  void drawScreenLabels();
  // No labels shown: labelLayout() is empty, and the next labels are taken
  // whole from the cache.
  void forgetShownLabels();

  const CourseTable& table_;
  DrawingSurface& minmap_;
  MapLabels& labels_;
  PrinterSurface* printer_ = nullptr;

  ScaleInputs scale_{"Standard", Unit::Feet, {}};
  PrintOptions printOptions_;

  CourseList courseList_;
  TraverseState state_;
  std::vector<std::string> acresParts_;
  std::vector<std::string> hectaresParts_;
  std::vector<std::string> resultParts_;
  std::optional<GroundTraverse> ground_;
  // Why the last redraw gave no figures (the arithmetic failure's
  // description); empty when it gave them or no redraw has run yet.
  std::string figuresFailure_;
  // Whether the redraw reported that failure: a drawing that failed says so, while
  // figures that fail after a drawing that succeeded (a curve the drawing's
  // single precision drew straight) are named by the command that needs them.
  bool figuresFailureShown_ = false;
  bool drawing_ = false;  // keeps a second redraw from starting inside a first
  bool suppressRedrawOnce_ = false;
  bool showLabels_ = false;
  LabelLayout labelLayout_;
  // What labelLayout_ holds besides the corners' labels (its first
  // `corner`): the cache's layout `layout`, less the labels and tables
  // (`keep`, in the layout's order) that the corners covered.
  struct ShownLabels {
    bool valid = false;
    uint64_t layout = 0;
    std::vector<char> keep;
    size_t corner = 0;
  };
  ShownLabels shown_;
  LabelLayout printLabels_;
  LabelCache labelCache_;
  // Each redraw that draws a new course list; the corner of the box in user
  // coordinates and the scale factor as rescaling fitted them.
  uint64_t drawingNumber_ = 0;
  double fittedLeft_ = 0, fittedTop_ = 0;
  float fittedScale_ = 0;
  MapView view_;
};

}  // namespace quorvel
