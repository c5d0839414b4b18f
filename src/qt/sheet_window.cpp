#include "qt/sheet_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "io/cp1252_text.h"
#include "qt/message_dialogs.h"
#include "qt/qt_file_dialogs.h"

namespace quorvel {

namespace {

using sheet::FillKind;
using sheet::MarkerKind;
using sheet::ReportKind;
using sheet::ScreenPoint;

QColor colourOf(Rgb c, int alpha = 255) { return QColor(c.r, c.g, c.b, alpha); }

QPolygonF polygonOf(const std::vector<ScreenPoint>& points) {
  QPolygonF out;
  out.reserve(static_cast<qsizetype>(points.size()));
  for (const ScreenPoint& p : points) out << QPointF(p.x, p.y);
  return out;
}

QString text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A list refilled with `items`, the row `current` chosen (-1: none),
// without raising its signals.
void refill(QListWidget* list, const std::vector<std::string>& items, int current) {
  const QSignalBlocker block(list);
  list->clear();
  for (const std::string& i : items) list->addItem(text(i));
  list->setCurrentRow(current);
}

// The keyboard on the canvas: the arrows move the selected description a
// foot (a tenth with Ctrl, ten with Shift); [ and ] turn it a minute
// counterclockwise and clockwise (a degree with Shift).
bool keyOnCanvas(SheetController& c, const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers();
  const double step = m & Qt::ShiftModifier ? 10.0 : m & Qt::ControlModifier ? 0.1 : 1.0;
  const double turn = m & Qt::ShiftModifier ? 1.0 : 1.0 / 60;
  switch (e->key()) {
    case Qt::Key_Left:
      c.panes().nudge(-step, 0);
      return true;
    case Qt::Key_Right:
      c.panes().nudge(step, 0);
      return true;
    case Qt::Key_Up:
      c.panes().nudge(0, step);
      return true;
    case Qt::Key_Down:
      c.panes().nudge(0, -step);
      return true;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      c.panes().turn(-turn);
      return true;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      c.panes().turn(turn);
      return true;
    case Qt::Key_Home:
      c.panes().fitAll();
      return true;
    case Qt::Key_Delete:
      c.removeDescription();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      c.openInPlotter();
      return true;
    default:
      return false;
  }
}

}  // namespace

// --- the canvas ---

SheetCanvas::SheetCanvas(SheetController& controller, std::function<void(const std::function<void()>&)> guarded,
                         QWidget* parent)
    : QWidget(parent), controller_(controller), guarded_(std::move(guarded)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(320, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  const sheet::SheetScene scene = controller_.panes().scene();
  for (const sheet::ScenePolygon& poly : scene.polygons) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygonOf(poly.points));
    path.closeSubpath();
    for (const auto& hole : poly.holes) {
      path.addPolygon(polygonOf(hole));
      path.closeSubpath();
    }
    switch (poly.fill) {
      case FillKind::None:
        break;
      case FillKind::Tint:
        p.fillPath(path, colourOf(poly.stroke, poly.emphasised ? 56 : 28));
        break;
      case FillKind::HatchRed:
      case FillKind::HatchBlue: {
        p.fillPath(path, colourOf(poly.stroke, poly.emphasised ? 90 : 45));
        QBrush hatch(colourOf(poly.stroke), poly.fill == FillKind::HatchRed ? Qt::BDiagPattern : Qt::FDiagPattern);
        p.fillPath(path, hatch);
        break;
      }
    }
    QPen pen(colourOf(poly.stroke), poly.width);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    if (poly.emphasised && poly.fill != FillKind::Tint) pen.setStyle(Qt::DashLine);
    p.strokePath(path, pen);
  }
  for (const sheet::SceneLine& line : scene.lines) {
    QPen pen(colourOf(line.colour), line.width);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
  }
  for (const sheet::SceneMarker& m : scene.markers) {
    const QPointF at(m.at.x, m.at.y);
    switch (m.kind) {
      case MarkerKind::Corner:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(colourOf(m.colour));
        p.drawEllipse(at, 3.5, 3.5);
        break;
      case MarkerKind::SnapTarget:
        p.setPen(QPen(colourOf(m.colour), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 8, 8);
        break;
      case MarkerKind::Flag:
        p.setPen(QPen(colourOf(m.colour), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 9, 9);
        break;
      case MarkerKind::Handle:
        p.setPen(QPen(colourOf(m.colour), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(at, sheet::kHitPixels + 1, sheet::kHitPixels + 1);
        break;
    }
  }
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  const QFontMetricsF metrics(f);
  for (const sheet::SceneText& t : scene.texts) {
    const QString s = text(t.text);
    const QSizeF size(metrics.horizontalAdvance(s), metrics.height());
    const QRectF box(QPointF(t.at.x - size.width() / 2, t.at.y - size.height() / 2), size);
    p.setPen(colourOf(t.colour));
    p.drawText(box, Qt::AlignCenter, s);
  }
}

void SheetCanvas::resizeEvent(QResizeEvent*) {
  guarded_([this] { controller_.panes().resize(width(), height()); });
}

void SheetCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  const QPointF at = event->position();
  guarded_([&] { controller_.panes().press(at.x(), at.y()); });
}

void SheetCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (pressed_ && (event->buttons() & Qt::LeftButton)) {
    guarded_([&] { controller_.panes().move(at.x(), at.y()); });
    return;
  }
  // The pointer says what a press would take hold of.
  setCursor(sheet::deedAt(controller_.editor(), {at.x(), at.y()}) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void SheetCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  const QPointF at = event->position();
  guarded_([&] { controller_.panes().release(at.x(), at.y()); });
}

void SheetCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  guarded_([&] { controller_.panes().doubleClick(at.x(), at.y()); });
}

void SheetCanvas::wheelEvent(QWheelEvent* event) {
  const QPointF at = event->position();
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) guarded_([&] { controller_.panes().wheel(at.x(), at.y(), notches); });
  event->accept();
}

void SheetCanvas::keyPressEvent(QKeyEvent* event) {
  bool taken = false;
  guarded_([&] { taken = keyOnCanvas(controller_, event); });
  if (!taken) QWidget::keyPressEvent(event);
}

bool SheetCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = controller_.panes().toolTip(help->pos().x(), help->pos().y());
    if (tip.empty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text(tip), this);
    return true;
  }
  return QWidget::event(event);
}

// --- the window ---

SheetWindow::SheetWindow(Dialogs* dialogs, FileDialogs* files, std::function<bool(const std::string&)> openInPlotter,
                         const std::string& documentsDir, QWidget* parent)
    : QMainWindow(parent) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  if (!dialogs) {
    ownDialogs_ = std::make_unique<QtDialogs>(this);
    dialogs = ownDialogs_.get();
  }
  dialogs_ = dialogs;
  if (!files) {
    ownFiles_ = std::make_unique<QtFileDialogs>(this);
    files = ownFiles_.get();
  }
  controller_ =
      std::make_unique<SheetController>(SheetPorts{*this, *dialogs, files, std::move(openInPlotter), documentsDir});
  buildPanels();
  buildMenus();
  // As large as designed, but never beyond the screen.
  QSize size(1100, 700);
  if (const QScreen* screen = parent ? parent->screen() : nullptr)
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(size);
  setSheetTitle(controller_->title());
  sheetChanged();
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::guarded(const std::function<void()>& command) {
  // Anything unexpected is shown, never let out into the event loop.
  try {
    command();
  } catch (const std::exception& e) {
    dialogs_->messageBox(utf8ToCp1252(e.what()), Buttons::OK, Icon::Exclamation, "");
  }
}

void SheetWindow::buildPanels() {
  auto* splitter = new QSplitter(Qt::Horizontal, this);

  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->addWidget(new QLabel(tr("Descriptions"), left));
  descriptions_ = new QListWidget(left);
  descriptions_->setObjectName(QStringLiteral("descriptions"));
  leftLayout->addWidget(descriptions_, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(tr("&Add..."), left);
  remove_ = new QPushButton(tr("&Remove"), left);
  openInPlotter_ = new QPushButton(tr("Open in &Plotter"), left);
  buttons->addWidget(add);
  buttons->addWidget(remove_);
  buttons->addWidget(openInPlotter_);
  leftLayout->addLayout(buttons);
  connect(add, &QPushButton::clicked, this, [this] { guarded([this] { controller_->addDescription(); }); });
  connect(remove_, &QPushButton::clicked, this, [this] { guarded([this] { controller_->removeDescription(); }); });
  connect(openInPlotter_, &QPushButton::clicked, this, [this] { guarded([this] { controller_->openInPlotter(); }); });
  connect(descriptions_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_) return;
    guarded([&] { controller_->panes().chooseDescription(row); });
    remove_->setEnabled(row >= 0);
    openInPlotter_->setEnabled(row >= 0);
  });
  connect(descriptions_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem*) { guarded([this] { controller_->openInPlotter(); }); });

  canvas_ = new SheetCanvas(
      *controller_, [this](const std::function<void()>& c) { guarded(c); }, splitter);
  canvas_->setObjectName(QStringLiteral("canvas"));

  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  auto list = [&](const QString& caption, const char* name) {
    rightLayout->addWidget(new QLabel(caption, right));
    auto* l = new QListWidget(right);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    rightLayout->addWidget(l, 1);
    return l;
  };
  overlaps_ = list(tr("Overlaps"), "overlaps");
  gaps_ = list(tr("Gaps"), "gaps");
  commonLines_ = list(tr("Common lines"), "commonLines");
  problems_ = list(tr("Problems"), "problems");
  failure_ = new QLabel(right);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: #a00000"));
  failure_->hide();
  rightLayout->addWidget(failure_);
  const std::pair<QListWidget*, ReportKind> reports[] = {
      {overlaps_, ReportKind::Overlap}, {gaps_, ReportKind::Gap}, {commonLines_, ReportKind::CommonLine}};
  for (const auto& [widget, kind] : reports) {
    QListWidget* w = widget;
    const ReportKind k = kind;
    connect(w, &QListWidget::currentRowChanged, this, [this, w, k](int row) {
      if (filling_ || row < 0) return;
      // One item shown at a time: the other lists let go of theirs.
      filling_ = true;
      for (QListWidget* other : {overlaps_, gaps_, commonLines_}) {
        if (other != w) other->setCurrentRow(-1);
      }
      filling_ = false;
      guarded([&] { controller_->panes().chooseReportItem(k, row); });
    });
  }

  splitter->addWidget(left);
  splitter->addWidget(canvas_);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setStretchFactor(2, 0);
  splitter->setSizes({230, 620, 250});
  setCentralWidget(splitter);
}

void SheetWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&Sheet"));
  auto entry = [&](QMenu* menu, const QString& caption, const QKeySequence& key, std::function<void()> command) {
    QAction* a = menu->addAction(caption);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, command] { guarded(command); });
    return a;
  };
  entry(file, tr("&Add Description..."), QKeySequence(tr("Ctrl+N")), [this] { controller_->addDescription(); });
  entry(file, tr("&Remove Description"), QKeySequence(), [this] { controller_->removeDescription(); });
  entry(file, tr("Open in &Plotter"), QKeySequence(), [this] { controller_->openInPlotter(); });
  file->addSeparator();
  entry(file, tr("&Open Sheet..."), QKeySequence(tr("Ctrl+O")), [this] { controller_->open(); });
  entry(file, tr("&Save Sheet"), QKeySequence(tr("Ctrl+S")), [this] { controller_->save(); });
  entry(file, tr("Save Sheet &As..."), QKeySequence(), [this] { controller_->saveAs(); });
  entry(file, tr("&Export Sheet..."), QKeySequence(), [this] { controller_->exportSheet(); });
  file->addSeparator();
  entry(file, tr("&Close"), QKeySequence(tr("Ctrl+W")), [this] { controller_->close(); });
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  undo_ = entry(edit, tr("&Undo"), QKeySequence::Undo, [this] { controller_->undo(); });
  connect(edit, &QMenu::aboutToShow, this, [this] { undo_->setEnabled(controller_->canUndo()); });
  QMenu* view = menuBar()->addMenu(tr("&View"));
  entry(view, tr("&Fit Sheet"), QKeySequence(tr("Ctrl+0")), [this] { controller_->panes().fitAll(); });
}

void SheetWindow::setSheetTitle(const std::string& title) { setWindowTitle(text(title)); }

void SheetWindow::sheetChanged() {
  if (!descriptions_) return;  // still being built
  setSheetTitle(controller_->title());
  if (undo_) undo_->setEnabled(controller_->canUndo());
  filling_ = true;
  {
    const QSignalBlocker block(descriptions_);
    descriptions_->clear();
    for (const DescriptionRow& row : controller_->panes().descriptions()) {
      QPixmap swatch(12, 12);
      swatch.fill(QColor(row.colour.r, row.colour.g, row.colour.b));
      auto* item = new QListWidgetItem(QIcon(swatch), text(row.name), descriptions_);
      if (!row.drawn) {
        QFont f = item->font();
        f.setItalic(true);
        item->setFont(f);
        item->setForeground(Qt::gray);
      }
      if (!row.problems.empty()) item->setToolTip(text(row.problems));
    }
    descriptions_->setCurrentRow(controller_->panes().selected());
  }
  remove_->setEnabled(controller_->panes().selected() >= 0);
  openInPlotter_->setEnabled(controller_->panes().selected() >= 0);
  const auto& shown = controller_->panes().shown();
  auto current = [&](ReportKind kind) { return shown && shown->kind == kind ? shown->index : -1; };
  refill(overlaps_, controller_->panes().overlaps(), current(ReportKind::Overlap));
  refill(gaps_, controller_->panes().gaps(), current(ReportKind::Gap));
  refill(commonLines_, controller_->panes().commonLines(), current(ReportKind::CommonLine));
  std::vector<std::string> problems;
  for (const DescriptionRow& row : controller_->panes().descriptions()) {
    size_t from = 0;
    while (!row.problems.empty() && from <= row.problems.size()) {
      const size_t end = row.problems.find('\n', from);
      problems.push_back(row.problems.substr(from, end == std::string::npos ? std::string::npos : end - from));
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
  refill(problems_, problems, -1);
  const std::string failure = controller_->panes().reportFailure();
  failure_->setText(text(failure.empty() ? "" : "No overlaps or gaps: " + failure));
  failure_->setVisible(!failure.empty());
  filling_ = false;
  canvas_->update();
}

void SheetWindow::canvasChanged() {
  if (!canvas_) return;
  canvas_->update();
  // The list follows a selection made on the canvas.
  if (descriptions_ && descriptions_->currentRow() != controller_->panes().selected()) {
    const QSignalBlocker block(descriptions_);
    descriptions_->setCurrentRow(controller_->panes().selected());
    remove_->setEnabled(controller_->panes().selected() >= 0);
    openInPlotter_->setEnabled(controller_->panes().selected() >= 0);
  }
}

void SheetWindow::closeSheet() {
  closing_ = true;
  close();
}

void SheetWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  bool mayClose = true;
  guarded([&] { mayClose = controller_->closeRequest(); });
  if (mayClose) {
    closing_ = true;
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quorvel
