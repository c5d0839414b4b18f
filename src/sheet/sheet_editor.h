// The rules of the sheet window's canvas, without the toolkit: the view of
// the sheet (north up, zoom and pan), what lies under the pointer, what a
// drag does, the snapping of corners, and the picture to paint (SheetScene).
// The canvas widget forwards its events here and paints the scene.
//
// Points of the canvas are logical pixels from its top-left corner, y
// down. What a drag does:
// - on a description: it moves with the pointer; a corner of it that comes
//   within kSnapPixels of a corner of another description snaps onto it,
//   and the description, let go there, is tied to that corner (else placed
//   at its new position). Descriptions tied to it move along.
// - on the turning handle of the selected description: it turns about the
//   corner that ties it, or about its middle when nothing ties it; let go,
//   its rotation is kept to the whole second.
// - anywhere else: the view moves. A click (no drag) selects what is under
//   the pointer, or nothing.
// Alignments (a rotation solved from a common line) survive a move; a turn
// by hand replaces them with the rotation it leaves.
//
// Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/rgb.h"
#include "sheet/sheet_report.h"

namespace quorvel::sheet {

struct ScreenPoint {
  double x = 0, y = 0;
};

// How near (logical pixels) a corner must come to another to snap, and the
// pointer to a handle, a corner or an edge to hit it.
inline constexpr double kSnapPixels = 10;
inline constexpr double kHitPixels = 5;
// The turning handle: this far above the top of the selected description.
inline constexpr double kHandlePixels = 28;
// How many changes Undo can take back.
inline constexpr size_t kUndoSteps = 200;

class SheetViewport {
 public:
  void setSize(double width, double height);
  double width() const { return width_; }
  double height() const { return height_; }
  // The box fills the canvas but for a margin; an empty box shows the
  // sheet's origin.
  void fit(const Box& box);
  ScreenPoint toScreen(GroundPoint p) const;
  GroundPoint toGround(ScreenPoint p) const;
  // 1.25 times closer for each notch (negative: farther), about `about`.
  void zoom(ScreenPoint about, double notches);
  void pan(double dx, double dy);
  double pixelsPerUnit() const { return scale_; }

 private:
  double width_ = 640, height_ = 480;
  double scale_ = 1;
  GroundPoint centre_;
};

enum class ReportKind { Overlap, Gap, CommonLine };
struct ReportItem {
  ReportKind kind = ReportKind::Overlap;
  int index = 0;
  bool operator==(const ReportItem& o) const { return kind == o.kind && index == o.index; }
};

// The picture of the canvas, in canvas points.
enum class FillKind { None, Tint, HatchRed, HatchBlue };
struct ScenePolygon {
  std::vector<ScreenPoint> points;  // a closed ring
  std::vector<std::vector<ScreenPoint>> holes;
  Rgb stroke;
  double width = 1;  // logical pixels
  FillKind fill = FillKind::None;
  bool emphasised = false;  // chosen in the report, or selected
};
struct SceneLine {
  ScreenPoint from, to;
  Rgb colour;
  double width = 1;
};
// Flag: a ring about an overlap or gap too thin to be seen at the scale of
// the view.
enum class MarkerKind { Corner, SnapTarget, Handle, Flag };
inline constexpr double kThinPixels = 4;
struct SceneMarker {
  ScreenPoint at;
  MarkerKind kind = MarkerKind::Corner;
  Rgb colour;
};
struct SceneText {
  ScreenPoint at;  // the middle of the text
  std::string text;
  Rgb colour;
};
struct SheetScene {
  std::vector<ScenePolygon> polygons;  // lots first, then overlaps and gaps
  // A common line chosen, the handle's stem, then the scale bar and the
  // north arrow.
  std::vector<SceneLine> lines;
  std::vector<SceneMarker> markers;
  std::vector<SceneText> texts;
};

// The colour of the description at `index`, in turn from a set that is
// neither the red of the overlaps nor the blue of the gaps.
Rgb deedColour(int index);
inline constexpr Rgb kOverlapColour{200, 0, 0};
inline constexpr Rgb kGapColour{0, 70, 220};
inline constexpr Rgb kCommonLineColour{230, 140, 0};
// What an empty sheet says in its middle.
inline constexpr const char* kEmptySheetHint = "An empty sheet: Add... puts a description on it.";

class SheetEditor {
 public:
  // A sheet of `folder` (for the paths of new descriptions; "" when it has
  // none yet) with its descriptions as loaded, one for each entry; laid out
  // and reported, the view fitted.
  void reset(Sheet sheet, std::string folder, std::vector<LoadedDeed> deeds);
  const Sheet& sheet() const { return sheet_; }
  const std::string& folder() const { return folder_; }
  const SheetLayout& layout() const { return layout_; }
  const SheetReport& report() const { return report_; }

  // The sheet now lies in another folder: the descriptions' paths (and the
  // names ties and alignments use) are taken from there.
  void moveToFolder(const std::string& folder);

  // Adds the description at `path` (loaded as `deed`), its point of
  // beginning at the middle of the view; it is selected. False when the
  // sheet lists that file already.
  bool add(const std::string& path, LoadedDeed deed);
  // Removes description `index`. What was tied to it or aligned with it
  // keeps its place and its rotation.
  void remove(int index);
  // The path of description `index` as the file system knows it.
  std::string pathOf(int index) const;

  int selected() const { return selected_; }
  void select(int index);  // -1 for none

  SheetViewport& viewport() { return viewport_; }
  const SheetViewport& viewport() const { return viewport_; }
  void fitAll();

  // The pointer, with its button held from press to release. press and
  // move say whether the canvas changed; release whether the sheet did.
  bool press(ScreenPoint p);
  bool move(ScreenPoint p);
  bool release(ScreenPoint p);
  // What the pointer is over: an overlap or gap with its area, a corner, a
  // description; "" for nothing.
  std::string hoverText(ScreenPoint p) const;
  // The keyboard: the selected description moved by ground units, or
  // turned by degrees (clockwise). False when nothing is selected.
  bool nudge(double east, double north);
  bool turn(double degrees);

  // Undo: each change of the sheet (a drag let go, a move or turn by the
  // keyboard, a description added or removed) can be taken back, the last
  // first, as far back as kUndoSteps changes or the sheet's opening.
  bool canUndo() const { return !undo_.empty(); }
  bool undo();

  // A report item chosen in the panel: emphasised and brought into view.
  void show(const ReportItem& item);
  const std::optional<ReportItem>& shown() const { return shown_; }

  SheetScene scene() const;

 private:
  enum class DragKind { None, Pan, Move, Rotate };
  bool dragging() const { return drag_.kind != DragKind::None; }
  struct Snap {
    CornerRef own;
    int other = -1;
    CornerRef theirs;
    GroundPoint at;
  };
  struct Drag {
    DragKind kind = DragKind::None;
    ScreenPoint start, last;
    int deed = -1;
    bool moved = false;
    SheetEntry entry;        // as it was when the drag began
    Placement placement;     // as it was when the drag began
    GroundPoint pivotLocal;  // a turn's pivot
    GroundPoint pivotSheet;
    double startAngle = 0;  // degrees, of the pointer about the pivot
    std::optional<Snap> snap;
    std::vector<bool> follows;  // the descriptions placed by way of the dragged one
  };

  void relayout();
  // Keeps the sheet as it is for Undo, before a change; after a drag, as it
  // was before the drag.
  void remember();
  void rememberBefore(const Drag& drag);
  struct Snapshot {
    Sheet sheet;
    std::vector<LoadedDeed> deeds;
    int selected = -1;
  };
  // The entry of `deed` placed by `placement`: at the position of its point
  // of beginning, no ties, its alignment or rotation as they were.
  SheetEntry placedAt(int deed, const Placement& placement, bool keepAlignment) const;
  void dragMove(ScreenPoint p);
  void dragRotate(ScreenPoint p);
  std::optional<Snap> snapFor(int deed, const Placement& candidate, const std::vector<bool>& follows) const;
  std::vector<bool> followers(int deed) const;
  // The handle of the selected description, in canvas points.
  std::optional<ScreenPoint> handle() const;
  bool onHandle(ScreenPoint p) const;
  // The turning pivot of a description: its first tie's corner, or its
  // middle.
  GroundPoint pivotOf(int deed) const;
  std::string nameOf(const std::string& path) const;
  // A scale bar at the bottom left and the north arrow at the top right.
  void addScaleAndNorth(SheetScene& scene) const;

  Sheet sheet_;
  std::string folder_;
  std::vector<LoadedDeed> deeds_;
  SheetLayout layout_;
  SheetReport report_;
  ReportCache reports_;
  std::vector<Snapshot> undo_;
  SheetViewport viewport_;
  int selected_ = -1;
  std::optional<ReportItem> shown_;
  Drag drag_;
};

// The description of `editor`'s sheet under the pointer at `p`; -1 for none.
int deedAt(const SheetEditor& editor, ScreenPoint p);

}  // namespace quorvel::sheet
