#include "qt/zoom_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <cmath>
#include <exception>

#include "core/units.h"
#include "qt/cp1252.h"
#include "qt/map_widget.h"
#include "qt/message_dialogs.h"
#include "qt/raster_surface.h"

namespace quorvel {

namespace {

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace

ZoomWindow::ZoomWindow(const CourseList& list, const CourseTable& table, Dialogs* dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window) {
  setObjectName(QStringLiteral("Zoomform"));
  setWindowTitle(QString::fromLatin1(kZoomCaption));
  if (!dialogs) {
    ownDialogs_ = std::make_unique<QtDialogs>(this);
    dialogs = ownDialogs_.get();
  }
  dialogs_ = dialogs;

  // Set up once, from the screen the window opens on.
  QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  setup_ = zoomSetup(avail.width() * kTwipsPerPixel, avail.height() * kTwipsPerPixel);

  surface_ = std::make_unique<RasterSurface>(setup_.mapBoxSize, setup_.mapBoxSize, devicePixelRatioF());
  view_ = std::make_unique<ZoomView>(list, table, *surface_);

  client_ = new QWidget(this);
  setCentralWidget(client_);
  // The map box moves inside the part of the window the scroll bars leave.
  viewport_ = new QWidget(client_);
  viewport_->setObjectName(QStringLiteral("viewport"));
  map_ = new MapWidget(*surface_, viewport_);
  map_->setObjectName(QStringLiteral("minmap"));
  map_->resize(px(setup_.mapBoxSize), px(setup_.mapBoxSize));

  hScroll_ = new QScrollBar(Qt::Horizontal, client_);
  hScroll_->setObjectName(QStringLiteral("HScroll1"));
  vScroll_ = new QScrollBar(Qt::Vertical, client_);
  vScroll_->setObjectName(QStringLiteral("VScroll1"));
  hScroll_->setRange(0, setup_.hScrollMax);
  vScroll_->setRange(0, setup_.vScrollMax);
  hScroll_->setSingleStep(setup_.hSmallChange);
  vScroll_->setSingleStep(setup_.vSmallChange);
  hScroll_->setPageStep(setup_.hSmallChange);
  vScroll_->setPageStep(setup_.vSmallChange);
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // Let go of the thumb: the value counts as changed there.
    connect(bar, &QScrollBar::sliderReleased, this, [this] { scrolled(); });
  }

  button_ = new QPushButton(QString::fromLatin1(kZoomRedrawCaption), client_);
  button_->setObjectName(QStringLiteral("Redraw"));
  connect(button_, &QPushButton::clicked, this,
          [this] { guarded([this] { view_->redraw(dialogs_->inputBox(kZoomButtonPrompt)); }); });
  close_ = new QPushButton(QStringLiteral("&Close"), client_);
  close_->setObjectName(QStringLiteral("Close"));
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  menuEntry_ = menuBar()->addAction(QString::fromLatin1(kZoomRedrawCaption));
  menuEntry_->setObjectName(QStringLiteral("mnuRedraw"));
  connect(menuEntry_, &QAction::triggered, this,
          [this] { guarded([this] { view_->mnuRedraw(dialogs_->inputBox(kZoomMenuPrompt)); }); });

  // The picture has the box's own size: nothing to refit, only to show.
  map_->setRefitHandler([this] { guarded([this] { view_->refresh(); }); });
  map_->setViewHandlers(
      {[this](QPointF at, double notches) {
         guarded([&] { view_->wheel(BoxPoint{at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel}, notches); });
       },
       [this](double dx, double dy) {
         // Dragged with the map: the bars move the other way.
         hScroll_->setValue(hScroll_->value() - static_cast<int>(std::lround(dx * kTwipsPerPixel)));
         vScroll_->setValue(vScroll_->value() - static_cast<int>(std::lround(dy * kTwipsPerPixel)));
       },
       [this] { showFitted(); }});

  setGeometry(px(setup_.windowLeft), px(setup_.windowTop), px(setup_.windowWidth), px(setup_.windowHeight));
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) { onFocusWindowChanged(now); });
  scrolled();
  placeControls();
}

ZoomWindow::~ZoomWindow() {
  map_->setRefitHandler(nullptr);
  map_->setViewHandlers({});
}

void ZoomWindow::guarded(const std::function<void()>& work) {
  tellViewCentre();
  try {
    work();
  } catch (const std::exception&) {
    // the zoom window's commands show nothing
  }
  map_->update();
}

void ZoomWindow::showFitted() {
  guarded([this] { view_->onActivated(); });
  const std::optional<BoxPoint> centre = view_->mapCentre();
  if (!centre) return;
  hScroll_->setValue(scrollValueShowing(centre->x, viewport_->width() * kTwipsPerPixel, hScroll_->maximum()));
  vScroll_->setValue(scrollValueShowing(centre->y, viewport_->height() * kTwipsPerPixel, vScroll_->maximum()));
  scrolled();
}

void ZoomWindow::tellViewCentre() {
  view_->setViewCentre(BoxPoint{(viewport_->width() / 2.0 - map_->x()) * kTwipsPerPixel,
                                (viewport_->height() / 2.0 - map_->y()) * kTwipsPerPixel});
}

void ZoomWindow::onFocusWindowChanged(QWindow* now) {
  if (!now) return;  // the application lost the focus, or a dialog went
  if (now->transientParent() == windowHandle()) {
    // This window's own input box: coming back from it is no activation, so
    // the magnification just chosen stays until the window is left.
    ownDialogHadFocus_ = true;
    return;
  }
  const bool back = ownDialogHadFocus_;
  ownDialogHadFocus_ = false;
  if (now == windowHandle() && !back) showFitted();
}

void ZoomWindow::scrolled() {
  const double left = mapBoxEdge(hScroll_->value(), hScroll_->isSliderDown());
  const double top = mapBoxEdge(vScroll_->value(), vScroll_->isSliderDown());
  map_->move(px(left), px(top));
  tellViewCentre();
}

void ZoomWindow::placeControls() {
  const double w = client_->width() * kTwipsPerPixel, h = client_->height() * kTwipsPerPixel;
  const int barPx = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const ZoomLayout l = zoomLayout(w, h, barPx * kTwipsPerPixel);
  // The buttons' row under the horizontal bar, which moves up when the room
  // the layout leaves below it is too small for them.
  button_->adjustSize();
  close_->adjustSize();
  const int rowHeight = std::max(button_->height(), close_->height()) + 8;
  const int barsBottom = std::max(0, std::min(px(l.hScrollTop), client_->height() - rowHeight - barPx));
  vScroll_->setGeometry(px(l.vScrollLeft), 0, barPx, barsBottom);
  hScroll_->setGeometry(0, barsBottom, std::max(0, px(l.hScrollWidth)), barPx);
  viewport_->setGeometry(0, 0, std::max(0, px(l.vScrollLeft)), barsBottom);
  const int rowTop = barsBottom + barPx + 4;
  close_->move(std::max(0, client_->width() - close_->width() - 8), rowTop);
  button_->move(std::max(0, close_->x() - button_->width() - 8), rowTop);
  tellViewCentre();
}

void ZoomWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placeControls();
}

}  // namespace quorvel
