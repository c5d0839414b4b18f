#include "qt/closure_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/closure_commands.h"
#include "qt/cp1252.h"

namespace quorvel {

namespace {

// The suspects' indexes in the panel ride on their list items; the notes
// that stand in an empty list carry none.
constexpr int kSuspectRole = Qt::UserRole;

}  // namespace

ClosureDialog::ClosureDialog(ClosureCommands& commands, std::function<void(const std::function<void()>&)> guarded,
                             QWidget* parent)
    : QDialog(parent), commands_(commands), guarded_(std::move(guarded)) {
  setWindowTitle(QStringLiteral("Analyze Closure"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);

  summary_ = new QLabel(this);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summary_->setWordWrap(true);
  layout->addWidget(summary_);

  auto* choice = new QHBoxLayout;
  choice->addWidget(new QLabel(QStringLiteral("Adjustment:"), this));
  methods_ = new QButtonGroup(this);
  const std::pair<AdjustMethod, const char*> methods[] = {{AdjustMethod::None, "&None"},
                                                          {AdjustMethod::Compass, "&Compass rule"},
                                                          {AdjustMethod::Transit, "&Transit rule"}};
  for (const auto& [method, caption] : methods) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), this);
    methods_->addButton(button, static_cast<int>(method));
    choice->addWidget(button);
  }
  choice->addStretch(1);
  layout->addLayout(choice);

  table_ = new QTableWidget(this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  layout->addWidget(table_, 3);

  layout->addWidget(new QLabel(QStringLiteral("Suspects:"), this));
  suspects_ = new QListWidget(this);
  layout->addWidget(suspects_, 1);

  auto* buttons = new QDialogButtonBox(this);
  apply_ = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ActionRole);
  undo_ = buttons->addButton(QStringLiteral("&Undo"), QDialogButtonBox::ActionRole);
  copy_ = buttons->addButton(QStringLiteral("Co&py"), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  layout->addWidget(buttons);

  connect(methods_, &QButtonGroup::idClicked, this, [this](int id) {
    if (filling_) return;
    guarded_([this, id] { commands_.onMethodChosen(static_cast<AdjustMethod>(id)); });
  });
  connect(suspects_, &QListWidget::currentRowChanged, this, [this](int) {
    showButtons();
    if (filling_) return;
    const int index = chosenSuspect();
    if (index >= 0) guarded_([this, index] { commands_.onSuspectChosen(index); });
  });
  connect(suspects_, &QListWidget::itemDoubleClicked, this, [this] { apply_->click(); });
  connect(apply_, &QPushButton::clicked, this, [this] {
    const int index = chosenSuspect();
    if (index >= 0) guarded_([this, index] { commands_.apply(index); });
  });
  connect(undo_, &QPushButton::clicked, this, [this] { guarded_([this] { commands_.undo(); }); });
  connect(copy_, &QPushButton::clicked, this, [this] { guarded_([this] { commands_.copy(); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  resize(820, 480);
}

void ClosureDialog::placeBesideTheWindow() {
  // Set before the early return, so placement is tried once and a position the user picks later is
  // kept.
  placed_ = true;
  const QWidget* main = parentWidget();
  if (!main || !main->screen()) return;
  // Beside the main window where the screen has room, so that the entry rows
  // stay in sight while the suspects are chosen; else where it has most.
  const QRect screen = main->screen()->availableGeometry();
  const QRect frame = main->frameGeometry();
  const QSize size = frameGeometry().size().expandedTo(this->size());
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow. A dialog taller than the screen starts at the screen's top.
  const int top = std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - size.height()));
  // With the screen's right edge at 1919, a main window ending at 1000 and a dialog 820 wide, 1820
  // fits and the dialog opens at x = 1001.
  if (frame.right() + size.width() < screen.right()) {
    move(frame.right() + 1, top);
  } else if (frame.left() - size.width() > screen.left()) {
    move(frame.left() - size.width(), top);
  } else if (frame.bottom() + size.height() < screen.bottom()) {
    // The last try is below the main window. If that does not fit either, no move is made.
    move(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - size.width())),
         frame.bottom() + 1);
  }
}

void ClosureDialog::showClosure() {
  // Needed at every opening, because closureChanged skips a hidden dialog and its contents may be
  // out of date.
  fill();
  if (!placed_) placeBesideTheWindow();
  show();
  raise();
  activateWindow();
}

bool ClosureDialog::closureShown() const { return isVisible(); }

void ClosureDialog::closureChanged() {
  if (isVisible()) fill();
}

int ClosureDialog::chosenSuspect() const {
  const QListWidgetItem* item = suspects_->currentItem();
  // The validity test matters: toInt() on missing data gives 0, which would pass a note off as the
  // first suspect.
  if (!item || !item->data(kSuspectRole).isValid()) return -1;
  return item->data(kSuspectRole).toInt();
}

void ClosureDialog::showButtons() {
  apply_->setEnabled(chosenSuspect() >= 0);
  undo_->setEnabled(commands_.undoAvailable());
}

void ClosureDialog::fill() {
  // Filling happens inside the list's own signals too (choosing a suspect
  // moves the focus, which may redraw): nothing in here runs a command.
  filling_ = true;
  const ClosurePanel& panel = commands_.panel();

  QStringList lines;
  for (const std::string& line : panel.summary()) lines << fromCp1252(line);
  summary_->setText(lines.join(QLatin1Char('\n')));

  if (QAbstractButton* b = methods_->button(static_cast<int>(panel.method()))) b->setChecked(true);

  const ReportTable t = panel.table();
  table_->clear();
  table_->setColumnCount(static_cast<int>(t.headers.size()));
  table_->setRowCount(static_cast<int>(t.rows.size()));
  QStringList headers;
  for (const std::string& h : t.headers) headers << fromCp1252(h);
  table_->setHorizontalHeaderLabels(headers);
  for (size_t r = 0; r < t.rows.size(); ++r) {
    for (size_t c = 0; c < t.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(fromCp1252(t.rows[r][c]));
      if (c < t.numeric.size() && t.numeric[c]) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->resizeColumnsToContents();
  // The note column takes what is left; the header forgets that when the
  // number of columns changes.
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->horizontalHeader()->setStretchLastSection(true);

  // The list is rebuilt only when its texts change, so a choice made in it
  // survives the redraw it causes.
  QStringList texts;
  for (const auto& s : panel.suspects()) texts << fromCp1252(s.text);
  const bool notes = texts.isEmpty();
  if (notes) {
    for (const std::string& n : panel.suspectNotes()) texts << fromCp1252(n);
  }
  QStringList shown;
  for (int i = 0; i < suspects_->count(); ++i) shown << suspects_->item(i)->text();
  if (shown != texts) {
    const QSignalBlocker block(suspects_);
    suspects_->clear();
    for (int i = 0; i < texts.size(); ++i) {
      auto* item = new QListWidgetItem(texts[i], suspects_);
      if (notes) {
        item->setFlags(Qt::ItemIsEnabled);
      } else {
        item->setData(kSuspectRole, i);
      }
    }
  }
  showButtons();
  filling_ = false;
}

}  // namespace quorvel
