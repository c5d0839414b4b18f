#include "qt/deed_text_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/message_dialogs.h"
#include "qt/scan_page_view.h"

namespace quorvel {

namespace {

constexpr int kCurveColumnWidth = 180;

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The first setPosition places anchor and cursor together, the second drags only the cursor, so
// the end is exclusive: a span of 3 to 7 covers the four characters 3, 4, 5 and 6.
QTextEdit::ExtraSelection mark(QPlainTextEdit* box, const TextSpan& span, const QTextCharFormat& format) {
  QTextEdit::ExtraSelection sel;
  sel.cursor = QTextCursor(box->document());
  sel.cursor.setPosition(static_cast<int>(span.start));
  sel.cursor.setPosition(static_cast<int>(span.end), QTextCursor::KeepAnchor);
  sel.format = format;
  return sel;
}

}  // namespace

QColor DeedTextDialog::uncertainColour() { return QColor(0xff, 0xef, 0xa6); }
QColor DeedTextDialog::unreadColour() { return QColor(0xff, 0xc8, 0xc8); }

DeedTextDialog::DeedTextDialog(DeedTextForm& form, const DeedTextActions& actions, QWidget* parent)
    : QDialog(parent), form_(form), actions_(actions) {
  setObjectName(QStringLiteral("DeedText"));
  setWindowTitle(QString::fromLatin1(kDeedDialogTitle));
  setSizeGripEnabled(true);

  auto* top = new QHBoxLayout;
  open_ = new QPushButton(tr("&Open..."), this);
  open_->setToolTip(tr("Read the description from a text file"));
  open_->setAutoDefault(false);
  unit_ = new QComboBox(this);
  unit_->addItem(tr("Feet"));
  unit_->addItem(tr("Meters"));
  auto* unitLabel = new QLabel(tr("&Unit:"), this);
  unitLabel->setBuddy(unit_);
  auto* legend = new QLabel(this);
  legend->setTextFormat(Qt::RichText);
  legend->setText(QStringLiteral("<span style=\"background:%1\">&nbsp;%2&nbsp;</span>&nbsp;&nbsp;"
                                 "<span style=\"background:%3\">&nbsp;%4&nbsp;</span>")
                      .arg(uncertainColour().name(), tr("uncertain"), unreadColour().name(), tr("not read")));
  top->addWidget(open_);
  top->addSpacing(12);
  top->addWidget(legend);
  top->addStretch(1);
  top->addWidget(unitLabel);
  top->addWidget(unit_);

  auto* split = new QSplitter(Qt::Horizontal, this);
  if (form_.scanned()) split->addWidget(makePagePane(split));
  text_ = new QPlainTextEdit(split);
  text_->setObjectName(QStringLiteral("DeedTextBox"));
  text_->setPlaceholderText(tr("Paste or type the legal description here, or open a text file."));
  text_->setTabChangesFocus(true);
  table_ = new QTableWidget(split);
  table_->setObjectName(QStringLiteral("DeedCalls"));
  table_->setColumnCount(DeedColumnCount);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(true);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setHighlightSections(false);
  split->addWidget(text_);
  split->addWidget(table_);
  split->setChildrenCollapsible(false);
  if (form_.scanned()) {
    split->setSizes({520, 380, 600});
  } else {
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({380, 700});
  }

  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(this);
  insert_ = buttons->addButton(tr("&Insert"), QDialogButtonBox::AcceptRole);
  insert_->setToolTip(tr("Replace the course table by these calls"));
  insert_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  layout->addWidget(summary_);
  layout->addWidget(buttons);

  unit_->setCurrentIndex(form_.unit() == Unit::Meters ? 1 : 0);
  // The form reads the text as the box holds it (line ends and all), so that
  // its positions are the box's.
  text_->setPlainText(utf8(form_.text()));
  {
    // The box keeps its own line ends (CR LF becomes one break).
    const QByteArray bytes = text_->toPlainText().toUtf8();
    const std::string_view boxText(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (boxText != form_.text()) form_.setText(boxText);
  }
  showForm();

  // The edit itself, not only the new text: a scan's words move with it.
  connect(text_->document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) { textEdited(position, removed, added); });
  connect(text_, &QPlainTextEdit::cursorPositionChanged, this, [this] { cursorMoved(); });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { lineSelected(); });
  connect(unit_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_.setUnit(index == 1 ? Unit::Meters : Unit::Feet);
    showForm();
  });
  connect(open_, &QPushButton::clicked, this, [this] { openFile(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { insertRows(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  resize(form_.scanned() ? 1500 : 1100, form_.scanned() ? 820 : 600);
  text_->setFocus();
}

QWidget* DeedTextDialog::makePagePane(QWidget* parent) {
  auto* pane = new QWidget(parent);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto& pages = form_.pages();
  if (pages.size() > 1) {
    auto* row = new QHBoxLayout;
    pageBox_ = new QComboBox(pane);
    pageBox_->setObjectName(QStringLiteral("ScanPageChooser"));
    for (const scan::ScanPage& p : pages) pageBox_->addItem(tr("Page %1").arg(p.number));
    auto* label = new QLabel(tr("&Page:"), pane);
    label->setBuddy(pageBox_);
    row->addWidget(label);
    row->addWidget(pageBox_);
    row->addStretch(1);
    layout->addLayout(row);
  }
  pageScroll_ = new QScrollArea(pane);
  pageScroll_->setWidgetResizable(true);
  pageScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pageView_ = new ScanPageView(form_, pageScroll_);
  pageScroll_->setWidget(pageView_);
  layout->addWidget(pageScroll_, 1);
  pageView_->onLineClicked = [this](int line) {
    table_->selectRow(line);
    table_->scrollToItem(table_->item(line, 0));
  };
  if (pageBox_) {
    connect(pageBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
      if (pageView_->page() != index) pageView_->showPage(index);
    });
  }
  return pane;
}

// The chosen call's words come into view on its page.
void DeedTextDialog::showSelectedWords() {
  if (!pageView_) return;
  pageView_->setLine(selectedLine());
  if (pageBox_ && pageBox_->currentIndex() != pageView_->page()) pageBox_->setCurrentIndex(pageView_->page());
  const QRect words = pageView_->outlined();
  if (!words.isEmpty()) pageScroll_->ensureVisible(words.center().x(), words.center().y(), 20, words.height() / 2 + 40);
}

// Rows are selected whole and one at a time, so the first selected item gives the row; -1 stands
// for no selection.
int DeedTextDialog::selectedLine() const {
  const QList<QTableWidgetItem*> items = table_->selectedItems();
  return items.isEmpty() ? -1 : items.front()->row();
}

void DeedTextDialog::textEdited(int position, int removed, int added) {
  if (updating_) return;
  const QByteArray bytes = text_->toPlainText().toUtf8();
  const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
  // A change of format alone leaves the text as it was.
  if (text == form_.text()) return;
  form_.editText(text, static_cast<size_t>(std::max(position, 0)), static_cast<size_t>(std::max(removed, 0)),
                 static_cast<size_t>(std::max(added, 0)));
  showForm();
}

void DeedTextDialog::showForm() {
  const int selected = selectedLine();
  updating_ = true;
  QStringList headers;
  for (const std::string& c : form_.columns()) headers << utf8(c);
  table_->setHorizontalHeaderLabels(headers);
  const auto& lines = form_.lines();
  table_->clearContents();
  table_->setRowCount(static_cast<int>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    const DeedFormLine& line = lines[i];
    const bool unread = line.kind == DeedFormLine::Kind::Unread;
    for (int k = 0; k < DeedColumnCount; ++k) {
      auto* item = new QTableWidgetItem(utf8(line.cells[static_cast<size_t>(k)]));
      if (line.uncertain) item->setBackground(unread ? unreadColour() : uncertainColour());
      if ((k == ColNote || k == ColCurve) && !item->text().isEmpty()) item->setToolTip(item->text());
      if (k == ColNumber || k == ColDistance || k == ColRows) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(static_cast<int>(i), k, item);
    }
  }
  // The short columns fit their texts; the curve's data and the note wrap.
  for (int k = 0; k < DeedColumnCount - 1; ++k) table_->resizeColumnToContents(k);
  table_->setColumnWidth(ColCurve, std::min(table_->columnWidth(ColCurve), kCurveColumnWidth));
  if (selected >= 0 && selected < table_->rowCount()) table_->selectRow(selected);
  updating_ = false;
  summary_->setText(utf8(form_.summary()));
  insert_->setEnabled(form_.canInsert());
  showMarks();
  if (pageView_) pageView_->setLine(selectedLine());
}

// Extra selections lie over the document without changing it, so colouring neither fires
// textChanged nor enters the undo history. The new list replaces the former one whole, and later
// entries paint over earlier ones, which is why the selected call is added last.
void DeedTextDialog::showMarks() {
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat uncertain;
  uncertain.setBackground(uncertainColour());
  for (const TextSpan& s : form_.uncertainSpans()) marks << mark(text_, s, uncertain);
  QTextCharFormat unread;
  unread.setBackground(unreadColour());
  unread.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  unread.setUnderlineColor(Qt::red);
  for (const TextSpan& s : form_.unreadSpans()) marks << mark(text_, s, unread);
  const int line = selectedLine();
  if (line >= 0) {
    QTextCharFormat chosen;
    chosen.setBackground(palette().color(QPalette::Highlight));
    chosen.setForeground(palette().color(QPalette::HighlightedText));
    marks << mark(text_, form_.highlight(line), chosen);
  }
  text_->setExtraSelections(marks);
}

void DeedTextDialog::lineSelected() {
  if (updating_) return;
  showMarks();
  showSelectedWords();
  const int line = selectedLine();
  if (line < 0) return;
  // The words come into view; the cursor goes to their start.
  updating_ = true;
  QTextCursor cursor(text_->document());
  cursor.setPosition(static_cast<int>(form_.highlight(line).start));
  text_->setTextCursor(cursor);
  text_->ensureCursorVisible();
  updating_ = false;
}

void DeedTextDialog::cursorMoved() {
  if (updating_) return;
  const int line = form_.lineAt(static_cast<size_t>(text_->textCursor().position()));
  if (line < 0 || line == selectedLine()) return;
  updating_ = true;
  table_->selectRow(line);
  table_->scrollToItem(table_->item(line, 0));
  updating_ = false;
  showMarks();
  showSelectedWords();
}

// An empty optional leaves the box untouched. Otherwise setPlainText fires textChanged, and
// textEdited carries the new text to the form as if it had been typed.
void DeedTextDialog::openFile() {
  if (!actions_.openTextFile) return;
  const std::optional<std::string> text = actions_.openTextFile();
  if (!text) return;
  text_->setPlainText(utf8(*text));
}

// The dialog closes only when the insert action returns true; on false it stays open for further
// editing.
void DeedTextDialog::insertRows() {
  if (!form_.canInsert() || !actions_.insert) return;
  if (actions_.insert(form_)) accept();
}

void QtDeedTextDialogs::showDeedText(DeedTextForm& form, const DeedTextActions& actions) {
  DeedTextDialog dialog(form, actions, parent_);
  const KeyboardGoesBack keyboard(parent_);
  dialog.exec();
}

}  // namespace quorvel
