#include "qt/entry_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "app/layout.h"
#include "editor/entry_rows.h"
#include "editor/field_rules.h"
#include "qt/cp1252.h"

namespace quorvel {

namespace {

QRect pixelRect(const TwipsRect& r) {
  const PixelRect p = toPixels(r);
  return QRect(p.x, p.y, p.width, p.height);
}

QRect frameRelative(const char* name) {
  const ControlLayout* c = findControl(name);
  return c ? pixelRect(c->rect) : QRect();
}

bool holdsFocusBack(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

}  // namespace

// One entry box: a line edit that passes its focus, key, double-click and
// mouse-move events to the grid.
class EntryBox : public QLineEdit {
 public:
  EntryBox(EntryGrid* grid, QWidget* parent, int row, int col) : QLineEdit(parent), grid_(grid), row_(row), col_(col) {}
  int row() const { return row_; }
  int col() const { return col_; }

 protected:
  bool event(QEvent* e) override {
    // Tab would move the focus by Qt's tab chain before the key reaches
    // keyPressEvent; in the entry rows it acts like Enter.
    if (e->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier)) {
        grid_->boxKeyPress(this, key);
        return true;
      }
    }
    return QLineEdit::event(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    grid_->boxFocusIn(this, e->reason());
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    grid_->boxFocusOut(this, e->reason());
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!grid_->boxKeyPress(this, e)) QLineEdit::keyPressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLineEdit::mouseDoubleClickEvent(e);
    grid_->boxDoubleClick(this);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    QLineEdit::mouseMoveEvent(e);
    grid_->boxMouseMove(this);
  }
  // The middle button would paste the selection past the key rules and the
  // Edit menu.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::MiddleButton) return e->ignore();
    QLineEdit::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::MiddleButton) return e->ignore();
    QLineEdit::mouseReleaseEvent(e);
  }

 private:
  EntryGrid* grid_;
  int row_;
  int col_;
};

// VScroll1, which can be made to let go of a held arrow.
class EntryScrollBar : public QScrollBar {
 public:
  EntryScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

  bool repeating() const { return repeatAction() != SliderNoAction; }

  // A held arrow or page click repeats until the button comes up; when a
  // message box took over meanwhile, the release goes to the box, never here.
  void letGo() {
    if (!repeating() && !isSliderDown()) return;
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(-1, -1), mapToGlobal(QPointF(-1, -1)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&up);
    setRepeatAction(SliderNoAction);
  }
};

EntryGrid::EntryGrid(QWidget* parent) : QWidget(parent) {
  auto* frame = new QGroupBox(QStringLiteral("Enter Metes and Bounds here"), this);
  if (const ControlLayout* c = findControl("entryFrame")) {
    const QRect r = pixelRect(c->rect);
    frame->setGeometry(0, 0, r.width(), r.height());
    setFixedSize(r.size());
  }

  auto* panel = new QWidget(this);
  panel->setGeometry(frameRelative("entryPanel"));

  for (const EntryColumn& c : entryColumns()) {
    auto* heading = new QLabel(QString::fromStdString(c.heading), panel);
    heading->setGeometry(pixelRect(headingRect(c.field)));
    heading->setAlignment(Qt::AlignCenter);
    heading->setToolTip(fromCp1252(columnToolTip(c.field)));
  }

  for (int i = 0; i < kVisibleRows; ++i) {
    for (int k = 1; k <= kEntryColumns; ++k) {
      auto* b = new EntryBox(this, panel, i, k);
      b->setObjectName(QStringLiteral("Text%1_%2").arg(k).arg(i));
      b->setGeometry(pixelRect(entryBoxRect(i, k)));
      b->setAlignment(isLetterColumn(k) ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
      b->setTextMargins(1, 0, 1, 0);
      b->setMouseTracking(true);
      // Text gets in by typing (through the key rules) or by the Edit menu,
      // never by a drop or a context menu that would bypass both.
      b->setAcceptDrops(false);
      b->setContextMenuPolicy(Qt::NoContextMenu);
      if (k == NS) b->setToolTip(QString::fromLatin1(kNSBoxToolTip));
      boxes_[static_cast<size_t>(i)][static_cast<size_t>(k - 1)] = b;
      setBoxColor(i, k, columnColor(k));
    }
  }

  scroll_ = new EntryScrollBar(this);
  scroll_->setObjectName(QStringLiteral("VScroll1"));
  scroll_->setGeometry(frameRelative("VScroll1"));
  scroll_->setRange(0, kScrollMax);
  scroll_->setSingleStep(kScrollSmallChange);
  scroll_->setPageStep(kScrollLargeChange);
  // Clicking the bar leaves the focus where it is: the scroll change itself
  // takes it away from the box while the rows are refilled.
  scroll_->setFocusPolicy(Qt::NoFocus);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int asked) {
    if (!rows_) return;
    rows_->onScrollChange();
    // The rows stayed put because the focused box refused its text: a held
    // arrow must not try again and again, each time with a message.
    if (scroll_->value() != asked) scroll_->letGo();
  });

  auto rowButton = [this](const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(frameRelative(name));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
  };
  insert_ = rowButton("CommandInsert", kInsertCaption, kInsertToolTip);
  delete_ = rowButton("CommandDelete", kDeleteCaption, kDeleteToolTip);
  // Plain lambdas: AddressSanitizer reported one that called through a
  // pointer to a member function as reading outside its frame.
  connect(insert_, &QPushButton::clicked, this, [this] {
    if (rows_) rows_->commandInsert();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (rows_) rows_->commandDelete();
  });

  connect(qApp, &QApplication::focusChanged, this, &EntryGrid::focusChanged);
}

EntryGrid::~EntryGrid() {
  // The boxes go with their parent; no event may reach the editor meanwhile.
  rows_ = nullptr;
}

void EntryGrid::installBoxFilter(QObject* filter) {
  for (auto& row : boxes_) {
    for (EntryBox* b : row) b->installEventFilter(filter);
  }
}

EntryBox* EntryGrid::entryBox(int i, int k) const {
  if (!isValidBox(i, k)) return nullptr;
  return boxes_[static_cast<size_t>(i)][static_cast<size_t>(k - 1)];
}

QLineEdit* EntryGrid::box(int i, int k) const { return entryBox(i, k); }

std::string EntryGrid::boxText(int i, int k) const {
  const EntryBox* b = entryBox(i, k);
  return b ? toCp1252(b->text()) : std::string();
}

void EntryGrid::setBoxText(int i, int k, const std::string& text) {
  // Always set, even to the same text: a program write clears the box's
  // undo, so Undo never reverts an edit made while the box showed another row.
  if (EntryBox* b = entryBox(i, k)) b->setText(fromCp1252(text));
}

void EntryGrid::setBoxColor(int i, int k, Rgb color) {
  EntryBox* b = entryBox(i, k);
  if (!b) return;
  QPalette pal = b->palette();
  const QColor c(color.r, color.g, color.b);
  if (pal.color(QPalette::Base) == c) return;
  pal.setColor(QPalette::Base, c);
  pal.setColor(QPalette::Text, Qt::black);
  b->setPalette(pal);
}

void EntryGrid::focusBox(int i, int k) {
  if (EntryBox* b = entryBox(i, k)) moveFocusTo(b);
}

void EntryGrid::focusUtility() {
  if (utility_) moveFocusTo(utility_);
}

void EntryGrid::moveFocusTo(QWidget* target) {
  QWidget* top = window();
  if (top->isActiveWindow()) {
    // Qt sends the focus-out and focus-in itself, before setFocus returns.
    target->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (top->focusWidget() == target && (!dynamic_cast<EntryBox*>(target) || delivered_ == target)) return;
  target->setFocus(Qt::OtherFocusReason);
  if (delivered_ && delivered_ != target) deliverFocusOut();
  auto* box = dynamic_cast<EntryBox*>(target);
  if (box && top->focusWidget() == target && delivered_ != box) deliverFocusIn(box);
}

void EntryGrid::deliverFocusOut() {
  EntryBox* old = delivered_;
  delivered_ = nullptr;
  if (old && rows_) rows_->onFocusOut(old->row(), old->col());
}

void EntryGrid::deliverFocusIn(EntryBox* box) {
  if (delivered_ && delivered_ != box) deliverFocusOut();
  delivered_ = box;
  if (rows_) rows_->onFocusIn(box->row(), box->col());
}

void EntryGrid::boxFocusIn(EntryBox* box, Qt::FocusReason reason) {
  if (delivered_ == box) return;  // it gets back the focus it never lost
  if (holdsFocusBack(reason)) {
    // The window regained activation with the focus on a box the editor
    // does not know as focused (its focus-out was heard while a message box
    // was up). If it still has the focus once the dust settles - no
    // handler moved it on meanwhile - the editor hears of it then.
    QPointer<EntryBox> b = box;
    QTimer::singleShot(0, this, [this, b] {
      if (b && b->hasFocus() && delivered_ != b) deliverFocusIn(b);
    });
    return;
  }
  deliverFocusIn(box);
}

void EntryGrid::boxFocusOut(EntryBox* box, Qt::FocusReason reason) {
  if (delivered_ != box) return;
  if (holdsFocusBack(reason)) return;  // see focusChanged for where it ends up
  deliverFocusOut();
}

void EntryGrid::focusChanged(QWidget* old, QWidget* now) {
  (void)old;
  if (!now || now->window() != window()) return;
  if (qobject_cast<QMenuBar*>(now)) return;
  lastFocus_ = now;
  // The focus has landed on another control of this window while the editor
  // still thinks a box has it (its focus-out came with the window losing
  // activation or a menu opening): it hears of the focus-out now.
  if (delivered_ && now != delivered_ && !dynamic_cast<EntryBox*>(now)) deliverFocusOut();
}

bool EntryGrid::boxKeyPress(EntryBox* box, QKeyEvent* event) {
  if (!rows_) return false;
  // Typing into a box the editor does not know as focused would leave its
  // text unstored; it hears of the focus first.
  if (delivered_ != box && box->hasFocus()) deliverFocusIn(box);
  const int i = box->row(), k = box->col();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Insert:
      if (!mods) rows_->onKeyDown(i, k, kInsertKeyCode);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      rows_->onKeyPress(i, k, '\r');
      return true;
    case Qt::Key_Tab:
      rows_->onKeyPress(i, k, '\t');
      return true;
    case Qt::Key_Backspace:
      if (mods) return false;
      return rows_->onKeyPress(i, k, '\b') == KeyAction::Drop;
    case Qt::Key_Delete:
    case Qt::Key_Escape:
      return false;
    default:
      break;
  }
  // Ctrl with a key is one of the box's own moves (word left, select all)
  // and types nothing. A key held with Alt or Meta that carries text is
  // typed like any other and goes through the column's rules; the menus'
  // access keys never get this far (see ShortcutRouter).
  const bool altOrMeta = mods & (Qt::AltModifier | Qt::MetaModifier);
  if ((mods & Qt::ControlModifier) && !altOrMeta) return false;
  const QString text = event->text();
  if (text.isEmpty()) return false;  // arrows, Home, End: the box's own
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  const std::string bytes = toCp1252(text);
  if (bytes.size() == 1) return rows_->onKeyPress(i, k, bytes[0]) == KeyAction::Drop;
  // Several characters at once (a compose sequence): each goes through the
  // column's rules, the ones let in are inserted here.
  QPointer<EntryBox> alive = box;
  for (char ch : bytes) {
    if (!alive) break;
    if (rows_->onKeyPress(i, k, ch) == KeyAction::Insert) alive->insert(fromCp1252(std::string(1, ch)));
  }
  return true;
}

void EntryGrid::boxDoubleClick(EntryBox* box) {
  if (rows_) rows_->onDoubleClick(box->row(), box->col());
}

void EntryGrid::boxMouseMove(EntryBox* box) {
  if (rows_) rows_->onMouseMove(box->row(), box->col());
}

void EntryGrid::setHint(const std::string& text) {
  if (hintLabel_) hintLabel_->setText(fromCp1252(text));
}

TagMenuChoice EntryGrid::popupTagMenu() {
  QMenu menu(this);
  for (const MenuItem& item : tagMenu_.items) {
    if (item.isSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(fromCp1252(item.caption));
    a->setData(QString::fromStdString(item.name));
    a->setVisible(item.visible);
    a->setEnabled(item.enabled);
  }
  QAction* chosen = nullptr;
  if (tagMenuRunner_) {
    chosen = tagMenuRunner_(menu);
  } else {
    // At the mouse when it is over the window; a box entered by keyboard
    // with the mouse elsewhere gets its menu right under it.
    QPoint at = QCursor::pos();
    if (!window()->frameGeometry().contains(at)) {
      QWidget* anchor = delivered_ ? static_cast<QWidget*>(delivered_.data()) : QApplication::focusWidget();
      if (anchor) at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    }
    chosen = menu.exec(at);
  }
  if (!chosen) return TagMenuChoice::Dismissed;
  return tagMenuChoice(chosen->data().toString().toStdString());
}

QScrollBar* EntryGrid::scrollBar() const { return scroll_; }

bool EntryGrid::scrollRepeating() const { return scroll_->repeating(); }

int EntryGrid::scrollValue() const { return scroll_->value(); }

void EntryGrid::setScrollValue(int s) { scroll_->setValue(s); }

void EntryGrid::wheelEvent(QWheelEvent* event) {
  // Qt reports the wheel in eighths of a degree; a notch is 15 degrees.
  constexpr int kEighthsPerNotch = 120;
  wheelRemainder_ += event->angleDelta().y();
  const int notches = wheelRemainder_ / kEighthsPerNotch;
  wheelRemainder_ -= notches * kEighthsPerNotch;
  if (notches) scroll_->setValue(scroll_->value() - notches * kScrollRowsPerWheelNotch);
  event->accept();
}

// --- the Edit menu's target ---

QWidget* EntryGrid::editTarget() const {
  QWidget* w = QApplication::focusWidget();
  if (!w || w->window() != window() || qobject_cast<QMenuBar*>(w)) w = lastFocus_;
  // An editable combo box (the scale box) edits through its line edit.
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) return combo->lineEdit();
  return w;
}

namespace {

// A paste or an undo in a line edit outside the entry rows is the user's
// edit: whoever listens to that box's edits hears of it.
void reportEdit(QLineEdit* line) {
  if (!dynamic_cast<EntryBox*>(line)) emit line->textEdited(line->text());
}

}  // namespace

std::optional<std::string> EntryGrid::selectedText() const {
  QWidget* w = editTarget();
  if (auto* line = qobject_cast<QLineEdit*>(w)) return toCp1252(line->selectedText());
  if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
    QString s = text->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return toCp1252(s);
  }
  return std::nullopt;
}

bool EntryGrid::canUndo() const {
  QWidget* w = editTarget();
  if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly() && line->isUndoAvailable();
  if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return !text->isReadOnly() && text->document()->isUndoAvailable();
  return false;
}

void EntryGrid::replaceSelection(const std::string& text) {
  QWidget* w = editTarget();
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    if (line->isReadOnly()) return;
    // The boxes carry no maxLength of their own, so that a loaded text shows
    // (and goes back into the table) as it stands: the paste rules cut it.
    auto* box = dynamic_cast<EntryBox*>(line);
    const std::string t = box ? entryBoxPaste(box->col(), text, static_cast<std::size_t>(line->text().size()),
                                              static_cast<std::size_t>(line->selectedText().size()))
                              : singleLinePaste(text);
    // A paste is an edit of its own, as the box's own Paste makes it: Undo
    // then takes back the paste and not the typing before it. Moving the
    // caret ends the box's undo step.
    auto endUndoStep = [line] {
      if (line->hasSelectedText()) return;  // replacing a selection ends it anyway
      const int at = line->cursorPosition();
      line->setCursorPosition(at > 0 ? at - 1 : at + 1);
      line->setCursorPosition(at);
    };
    endUndoStep();
    line->insert(fromCp1252(t));
    endUndoStep();
    reportEdit(line);
    return;
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    if (edit->isReadOnly()) return;
    QString t = fromCp1252(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    edit->insertPlainText(t);
  }
}

bool EntryGrid::canRedo() const {
  QWidget* w = editTarget();
  if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly() && line->isRedoAvailable();
  if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return !text->isReadOnly() && text->document()->isRedoAvailable();
  return false;
}

void EntryGrid::redo() {
  QWidget* w = editTarget();
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    if (!line->isReadOnly()) {
      line->redo();
      reportEdit(line);
    }
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
    if (!text->isReadOnly()) text->redo();
  }
}

void EntryGrid::undo() {
  QWidget* w = editTarget();
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    if (!line->isReadOnly()) {
      line->undo();
      reportEdit(line);
    }
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
    if (!text->isReadOnly()) text->undo();
  }
}

}  // namespace quorvel
