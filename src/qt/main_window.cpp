#include "qt/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "app/layout.h"
#include "app/plotter.h"
#include "io/user_settings_file.h"
#include "qt/closure_dialog.h"
#include "qt/cp1252.h"
#include "qt/deed_text_dialog.h"
#include "qt/entry_grid.h"
#include "qt/header_box.h"
#include "qt/help_window.h"
#include "qt/long_work.h"
#include "qt/map_widget.h"
#include "qt/message_dialogs.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_file_dialogs.h"
#include "qt/qt_map_box.h"
#include "qt/qt_print_host.h"
#include "qt/raster_surface.h"
#include "qt/sheet_window.h"
#include "qt/shortcut_router.h"
#include "qt/svg_surface.h"
#include "qt/toolbar_icons.h"
#include "qt/zoom_window.h"
#include "scan/scan_module.h"

namespace quorvel {

namespace {

QRect pixelRect(const TwipsRect& r) {
  const PixelRect p = toPixels(r);
  return QRect(p.x, p.y, p.width, p.height);
}

// Index -1 stands for a control that is looked up without a number, while "metrix" and "Toolbar"
// are looked up with one. A name missing from the layout gives an empty rectangle at 0,0, so its
// widget would have no size rather than cause an error.
QRect designRect(const char* name, int index = -1) {
  const ControlLayout* c = findControl(name, index);
  return c ? pixelRect(clientRect(*c)) : QRect();
}

QString captionOf(const char* name, int index = -1) {
  const ControlLayout* c = findControl(name, index);
  return c ? fromCp1252(c->caption) : QString();
}

// The events on which a line edit reports that editing is finished.
bool isEditFinish(const QEvent* event) {
  // A popup, such as the combo box's own list, takes the focus only for a while, so that loss does
  // not end the edit.
  if (event->type() == QEvent::FocusOut) {
    return static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  return false;
}

// The hint line. The longest hints run past the designed width of the line
// at the window's font: they are set a little smaller rather than cut off.
class HintLabel : public QLabel {
 public:
  explicit HintLabel(QWidget* parent) : QLabel(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect();
    QFont f = font();
    constexpr qreal kSmallest = 6.0;
    // Goes down a quarter point at a time until the text fits or 6 points are reached; from 8
    // points that is at most eight steps. A text still too wide at 6 points is cut at the right
    // edge. The label's own font is not changed, so each text starts again from the full size.
    while (f.pointSizeF() > kSmallest && QFontMetricsF(f).horizontalAdvance(text()) > r.width())
      f.setPointSizeF(std::max(kSmallest, f.pointSizeF() - 0.25));
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
  }
};

// The first local .map file among dropped URLs; empty for none.
QString droppedMapFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return QString();
  for (const QUrl& url : mime->urls()) {
    // The comparison ignores case, so "PLOT.MAP" counts too. When several files are dropped, the
    // first match is the one used.
    if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".map"), Qt::CaseInsensitive))
      return url.toLocalFile();
  }
  return QString();
}

DocumentPlaces placesOfThisProcess() {
  DocumentPlaces places;
  places.appDir = appDirFromDirectory(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  // The user's documents folder, or the home folder where there is none.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::homePath();
  places.documentsDir = QFile::encodeName(documents).toStdString();
  const std::string data = userDataDirectory(processEnvironment());
  if (!data.empty()) places.dataDir = data + "/quorvel";
  places.baseName =
      QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()).toStdString();
  return places;
}

// Serves as the minimum client size and as the starting point for stretching: layoutClient hands
// out only what goes beyond it.
const QSize kDesignedClient(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

// The word under each toolbar picture: what the button does, short enough for
// the narrowest button.
const char* const kToolbarWords[kToolbarButtonCount] = {"Redraw", "Clear Line", "Clear All", "Print",
                                                        "Area",   "Perimeter",  "Gap"};

}  // namespace

MainWindow::MainWindow(const SettingsFile& settings, MeasurementSystem measurement, Dialogs* dialogs,
                       Clipboard* clipboard, FileDialogs* files) {
  setWindowTitle(QString::fromLatin1(kWindowTitle));
  if (!dialogs) {
    ownDialogs_ = std::make_unique<QtDialogs>(this);
    dialogs = ownDialogs_.get();
  }
  if (!clipboard) {
    ownClipboard_ = std::make_unique<QtClipboard>();
    clipboard = ownClipboard_.get();
  }
  if (!files) {
    ownFiles_ = std::make_unique<QtFileDialogs>(this);
    files = ownFiles_.get();
  }
  dialogs_ = dialogs;
  clipboard_ = clipboard;
  files_ = files;
  desktop_ = std::make_unique<QtDesktop>(this);
  setAcceptDrops(true);

  const QRect mapRect = designRect("minmap");
  surface_ = std::make_unique<RasterSurface>(mapRect.width() * kTwipsPerPixel, mapRect.height() * kTwipsPerPixel,
                                             devicePixelRatioF());

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  // The controls are laid out for a small, narrow sans font, as designed.
  QFont font = client_->font();
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8);
  client_->setFont(font);
  client_->setMouseTracking(true);
  client_->installEventFilter(this);
  client_->setMinimumSize(kDesignedClient);
  setCentralWidget(client_);

  router_ = new ShortcutRouter(this);
  buildControls(client_);

  printHost_ = std::make_unique<QtPrintHost>(this);
  mapBox_ = std::make_unique<QtMapBox>(*surface_);
  PlotterPorts ports{*this, *grid_, *surface_, *dialogs_, *clipboard_, files};
  ports.printing = printHost_.get();
  ports.mapBox = mapBox_.get();
  ports.desktop = desktop_.get();
  userSettings_ = std::make_unique<UserSettingsFile>(userSettingsPath(processEnvironment()));
  ports.userSettings = userSettings_.get();
  deedText_ = std::make_unique<QtDeedTextDialogs>(this);
  ports.deedText = deedText_.get();
  // The recognition module is loaded the first time a scan is read.
  longWork_ = std::make_unique<QtLongWork>(this);
  ports.scanning = ScanPorts{longWork_.get(), [](std::string& problem) { return scan::loadScanEngines(problem); }};
  pictures_ = std::make_unique<SvgPictureWriter>();
  ports.pictures = pictures_.get();
  ports.sheets = this;
  plotter_ = std::make_unique<Plotter>(ports, settings, measurement);
  setDocumentPlaces(placesOfThisProcess());
  closure_ = new ClosureDialog(
      plotter_->closure(), [this](const std::function<void()>& command) { guarded(command); }, this);
  plotter_->closure().setView(closure_);
  handKeyboardBackWhenHidden(closure_);
  grid_->attach(&plotter_->entryEvents());
  map_->setRefitHandler([this] { guarded([this] { plotter_->map().onResized(); }); });
  map_->setToolTipHandler([this](QPointF at) { return fromCp1252(plotter_->map().toolTip(at.x(), at.y())); });
  map_->setViewHandlers(
      {[this](QPointF at, double notches) { guarded([&] { plotter_->map().onWheel(at.x(), at.y(), notches); }); },
       [this](double dx, double dy) { guarded([&] { plotter_->map().onDrag(dx, dy); }); },
       [this] { guarded([this] { plotter_->map().onDoubleClick(); }); }});

  buildMenus();
  // A menu key pressed on a button (the toolbar, the row buttons, the unit
  // buttons) opens its menu first too, so that the entry does what the menu
  // would offer at that moment.
  for (QAbstractButton* button : client_->findChildren<QAbstractButton*>()) button->installEventFilter(router_);
  plotter_->startup();

  // The title follows typing, and the recovery copy is kept, a few times a
  // second; the work is a comparison of texts and never waits for the disk.
  clock_.start();
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(250);
  connect(idleTimer_, &QTimer::timeout, this, [this] { idle(); });
  idleTimer_->start();
  // A file dragged over any control of the window is for the window.
  qApp->installEventFilter(this);

  // The designed client size, centred on the screen.
  resize(kDesignedClient.width(), kDesignedClient.height() + menuBar()->sizeHint().height());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    move(avail.left() + centredOffset(avail.width(), width()), avail.top() + centredOffset(avail.height(), height()));
  }
  layoutClient(kDesignedClient);
}

MainWindow::~MainWindow() {
  // The controller goes first: no event of a dying widget may reach it.
  if (grid_) grid_->attach(nullptr);
  // The map and the grid are Qt children, deleted by the base class destructor after this class's
  // members, plotter_ among them, are gone. Their ways back to it are therefore cut here, while
  // both sides still exist.
  map_->setRefitHandler(nullptr);
  map_->setToolTipHandler(nullptr);
  map_->setViewHandlers({});
}

void MainWindow::buildControls(QWidget* client) {
  const auto& buttons = toolbarButtons();
  for (const ToolbarButton& b : buttons) {
    auto* button = new QPushButton(client);
    button->setObjectName(QStringLiteral("Toolbar%1").arg(b.index));
    button->setIcon(toolbarIcon(b.index));
    button->setIconSize(QSize(16, 16));
    button->setText(QString::fromLatin1(kToolbarWords[b.index]));
    button->setToolTip(fromCp1252(b.tooltip));
    const int index = b.index;
    connect(button, &QPushButton::clicked, this,
            [this, index] { guarded([this, index] { plotter_->toolbar(index); }); });
    toolbar_.push_back(button);
  }

  grid_ = new EntryGrid(client);
  grid_->setObjectName(QStringLiteral("entryFrame"));
  grid_->installBoxFilter(router_);

  propertyLabel_ = new QLabel(captionOf("propertyLabel"), client);
  headerbox_ = new HeaderBox(client);
  headerbox_->setObjectName(QStringLiteral("Headerbox"));
  headerbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  headerbox_->setTabChangesFocus(false);
  headerbox_->installEventFilter(router_);
  headerbox_->installEventFilter(this);  // leaving it ends a step of typing
  headerbox_->viewport()->setMouseTracking(true);
  headerbox_->viewport()->installEventFilter(this);

  scaleLabel_ = new QLabel(captionOf("Label1"), client);
  scaleLabel_->setObjectName(QStringLiteral("Label1"));
  scaleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scaleLabel_->setMouseTracking(true);
  scaleLabel_->installEventFilter(this);
  scalebox_ = new QComboBox(client);
  scalebox_->setObjectName(QStringLiteral("Scalebox"));
  scalebox_->setEditable(true);
  scalebox_->setInsertPolicy(QComboBox::NoInsert);
  // What is typed stays as typed: no completion to an entry of the list.
  scalebox_->setCompleter(nullptr);
  // The combo box holds the focus and hands its keys to its line edit.
  scalebox_->installEventFilter(router_);
  scalebox_->lineEdit()->installEventFilter(router_);
  // Keys and focus changes reach the line edit through the combo box.
  scalebox_->installEventFilter(this);
  connect(scalebox_, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
    // Leaving the box (or Enter) with a text that equals an entry makes the
    // combo box pick that entry by itself; typed text selects nothing.
    if (scaleEditFinishing_) return;
    guarded([this, position] { plotter_->onScaleSelected(position); });
  });
  connect(scalebox_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { guarded([this, &text] { plotter_->onScaleTextEdited(toCp1252(text)); }); });

  units_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(captionOf("metrix", i), client);
    radio->setObjectName(QStringLiteral("metrix%1").arg(i));
    units_->addButton(radio, i);
    unitButtons_.push_back(radio);
  }
  connect(units_, &QButtonGroup::idClicked, this,
          [this](int id) { guarded([this, id] { plotter_->onUnitSelected(id); }); });

  acresbox_ = new QLineEdit(client);
  acresbox_->setObjectName(QStringLiteral("Acresbox"));
  acresbox_->setReadOnly(true);
  acresbox_->installEventFilter(router_);
  autoscalebox_ = new QLabel(client);
  autoscalebox_->setObjectName(QStringLiteral("Autoscalebox"));

  map_ = new MapWidget(*surface_, client);

  commentbox_ = new HintLabel(client);
  commentbox_->setObjectName(QStringLiteral("Commentbox"));

  // Only there to hold the focus while the entry rows are refilled: a box
  // too small to see, never reached by Tab.
  utility_ = new QLineEdit(captionOf("utility"), client);
  utility_->setObjectName(QStringLiteral("utility"));
  utility_->setReadOnly(true);
  utility_->setFocusPolicy(Qt::ClickFocus);
  utility_->setFrame(false);
  utility_->installEventFilter(router_);
  grid_->setUtility(utility_);
  grid_->setHintLabel(commentbox_);
}

// Puts the controls at their designed places and shares out the space beyond the designed size.
// With a client 100 pixels wider and 50 taller, the map gains 100 by 50, the description box 50 in
// height and the acres box 100 in width; the autoscale label moves 100 to the right, and the hint
// line moves 50 down and widens by 100. A client smaller than designed counts as no extra space,
// so nothing shrinks.
void MainWindow::layoutClient(const QSize& size) {
  const int extraW = std::max(0, size.width() - kDesignedClient.width());
  const int extraH = std::max(0, size.height() - kDesignedClient.height());

  for (int i = 0; i < static_cast<int>(toolbar_.size()); ++i)
    toolbar_[static_cast<size_t>(i)]->setGeometry(designRect("Toolbar", i));
  grid_->move(designRect("entryFrame").topLeft());
  propertyLabel_->setGeometry(designRect("propertyLabel"));
  headerbox_->setGeometry(designRect("Headerbox").adjusted(0, 0, 0, extraH));
  scaleLabel_->setGeometry(designRect("Label1"));
  scalebox_->setGeometry(designRect("Scalebox"));
  for (int i = 0; i < 3; ++i) unitButtons_[static_cast<size_t>(i)]->setGeometry(designRect("metrix", i));
  acresbox_->setGeometry(designRect("Acresbox").adjusted(0, 0, extraW, 0));
  autoscalebox_->setGeometry(designRect("Autoscalebox").translated(extraW, 0));
  map_->setGeometry(designRect("minmap").adjusted(0, 0, extraW, extraH));
  commentbox_->setGeometry(designRect("Commentbox").translated(0, extraH).adjusted(0, 0, extraW, 0));
  const QRect u = designRect("utility");
  utility_->setGeometry(u.x(), u.y(), 1, 1);
  // The scale box's list drops over the label, the label stays under it.
  scaleLabel_->lower();
}

void MainWindow::buildMenus() {
  QList<QKeySequence> shortcuts;
  for (const MenuItem* item : plotter_->menus().entriesWithShortcut()) {
    shortcuts.push_back(keySequenceFromPortable(item->shortcut));
  }
  router_->setMenuShortcuts(shortcuts);
  router_->setMenuBar(menuBar());
  router_->setMenuOpening(
      [this](const std::string& name) { guarded([this, &name] { plotter_->onShortcutMenuOpening(name); }); });

  for (const Menu& m : plotter_->menus().menus()) {
    if (!m.inMenuBar) {
      if (m.name == menu::mnuPopUp) grid_->setTagMenu(m);
      continue;
    }
    QMenu* menu = menuBar()->addMenu(fromCp1252(m.caption));
    menu->setObjectName(QString::fromStdString(m.name));
    menus_[m.name] = menu;
    const std::string name = m.name;
    connect(menu, &QMenu::aboutToShow, this,
            [this, name] { guarded([this, &name] { plotter_->onMenuOpening(name); }); });
    addMenuItems(menu, m.items);
  }
}

// Calls itself for submenus, so the depth follows the model. Each branch leaves its action in a,
// and the flags at the end are set the same way for separators, submenus and commands.
void MainWindow::addMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    QAction* a = nullptr;
    if (item.isSeparator()) {
      a = menu->addSeparator();
    } else if (item.kind == MenuItem::Kind::Submenu) {
      QMenu* sub = menu->addMenu(fromCp1252(item.caption));
      sub->setObjectName(QString::fromStdString(item.name));
      menus_[item.name] = sub;
      addMenuItems(sub, item.children);
      // A submenu is shown, hidden and disabled in its parent through this action.
      a = sub->menuAction();
    } else {
      a = menu->addAction(fromCp1252(item.caption));
      a->setShortcut(keySequenceFromPortable(item.shortcut));
      a->setShortcutContext(Qt::WindowShortcut);
      // The connection keeps copies of the command and index, so it does not depend on the menu
      // item staying where it is in memory.
      const std::string command = item.command;
      const int index = item.index;
      connect(a, &QAction::triggered, this,
              [this, command, index] { guarded([this, &command, index] { plotter_->menuCommand(command, index); }); });
    }
    // The index tells apart entries that share a name. An entry without a name is not recorded, so
    // action() cannot find it and showMenuFlags does not update it.
    if (!item.name.empty()) actions_[{item.name, item.index}] = a;
    a->setVisible(item.visible);
    a->setEnabled(item.enabled);
    a->setCheckable(item.checkable);
    a->setChecked(item.checked);
  }
}

// Exceptions must not pass through Qt's event handling, so they end here in a message box. The
// idle() call follows after success and failure alike, which brings the title up to date right
// away instead of at the next tick, up to 250 ms later.
void MainWindow::guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    dialogs_->messageBox(e.what(), Buttons::OK, Icon::Exclamation);
  } catch (...) {
    dialogs_->messageBox("Unexpected error", Buttons::OK, Icon::Exclamation);
  }
  idle();
}

void MainWindow::idle() {
  // Timer ticks and the call at the end of guarded() can still come while the window is closing;
  // quitting_ stops them here.
  if (!plotter_ || quitting_) return;
  try {
    plotter_->onIdle(clock_.elapsed());
  } catch (...) {
    // the next tick tries again
  }
}

void MainWindow::startDocuments(const std::string& file) {
  guarded([this, &file] {
    plotter_->offerRecovery();
    if (file.empty()) return;
    // A sheet opens in a window of its own beside the plotter.
    const QString name = QFile::decodeName(file.c_str());
    if (name.endsWith(QString::fromLatin1(sheet::kSheetExtension), Qt::CaseInsensitive)) {
      SheetWindow* w = makeSheetWindow();
      if (!w->controller().openSheet(file)) {
        delete w;
        return;
      }
      w->show();
      return;
    }
    plotter_->openFile(file, true);
  });
}

void MainWindow::openDropped(const std::string& file) {
  guarded([this, &file] { plotter_->openFile(file, true); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedMapFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = droppedMapFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  // Opened once the drop is over, so the save question does not run inside
  // the drag and drop of the platform.
  const std::string path = QFile::encodeName(file).toStdString();
  // The path is copied because the event and its data are gone when the timer fires. With this as
  // context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this, path] { openDropped(path); });
}

// An index out of range gives null, on which showUnit relies to leave the selection as it is.
QRadioButton* MainWindow::unitButton(int index) const {
  return index >= 0 && index < static_cast<int>(unitButtons_.size()) ? unitButtons_[static_cast<size_t>(index)]
                                                                     : nullptr;
}

// --- events ---

void MainWindow::closeEvent(QCloseEvent* event) {
  if (quitting_) {
    event->accept();
    return;
  }
  bool mayClose = sheetsMayClose();
  if (mayClose) guarded([this, &mayClose] { mayClose = plotter_->onCloseRequest(); });
  if (mayClose) {
    quitting_ = true;
    for (SheetWindow* w : sheetWindows()) w->closeSheet();
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!plotter_) return QMainWindow::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) && watched != this &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
    // The entry boxes and the description box would take a dropped file as
    // text; a .map file is for the window.
    auto* drop = static_cast<QDropEvent*>(event);
    if (!droppedMapFile(drop->mimeData()).isEmpty()) {
      if (type == QEvent::Drop) {
        dropEvent(drop);
      } else {
        drop->acceptProposedAction();
      }
      return true;
    }
  }
  if (watched == client_ && event->type() == QEvent::Resize) {
    layoutClient(client_->size());
  } else if (watched == headerbox_ && type == QEvent::FocusOut &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
             static_cast<QFocusEvent*>(event)->reason() != Qt::MenuBarFocusReason) {
    guarded([this] { plotter_->onHeaderboxLeft(); });
  } else if (watched == scalebox_ && isEditFinish(event)) {
    scaleEditFinishing_ = true;
    QTimer::singleShot(0, this, [this] { scaleEditFinishing_ = false; });
  } else if (event->type() == QEvent::MouseMove) {
    if (watched == client_) {
      plotter_->onWindowMouseMove();
    } else if (watched == scaleLabel_) {
      plotter_->onScaleLabelMouseMove();
      // A label takes no mouse event: passed on, the move would reach the
      // window background, whose hint is none.
      return true;
    } else if (watched == headerbox_->viewport()) {
      plotter_->entryEvents().onHeaderboxMouseMove();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace quorvel
