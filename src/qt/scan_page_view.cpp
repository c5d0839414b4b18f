#include "qt/scan_page_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "qt/deed_text_dialog.h"

namespace quorvel {

ScanPageView::ScanPageView(const DeedTextForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QStringLiteral("ScanPage"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setToolTip(tr("Click a word to choose its call"));
  showPage(0);
}

void ScanPageView::showPage(int index) {
  const auto& pages = form_.pages();
  if (pages.empty()) return;
  page_ = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
  const scan::GreyImage& g = pages[static_cast<size_t>(page_)].image;
  // The view keeps a copy of its own: the form's pages stay as they are.
  image_ = g.empty() ? QImage() : QImage(g.pixels.data(), g.width, g.height, g.width, QImage::Format_Grayscale8).copy();
  updateGeometry();
  update();
}

void ScanPageView::setLine(int line) {
  line_ = line;
  const std::vector<scan::PlacedBox> words = form_.lineWords(line);
  if (!words.empty()) {
    const auto& pages = form_.pages();
    for (size_t i = 0; i < pages.size(); ++i) {
      if (pages[i].number == words.front().page && static_cast<int>(i) != page_) showPage(static_cast<int>(i));
    }
  }
  update();
}

void ScanPageView::refresh() { update(); }

int ScanPageView::heightForWidth(int width) const {
  const auto& pages = form_.pages();
  if (pages.empty() || pages[static_cast<size_t>(page_)].width <= 0) return width;
  const scan::ScanPage& p = pages[static_cast<size_t>(page_)];
  return static_cast<int>(static_cast<double>(width) * p.height / p.width);
}

void ScanPageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Fitted to the width, as tall as the page is then.
  setMinimumHeight(heightForWidth(width()));
}

double ScanPageView::scale() const {
  const auto& pages = form_.pages();
  if (pages.empty() || pages[static_cast<size_t>(page_)].width <= 0) return 1;
  return static_cast<double>(width()) / pages[static_cast<size_t>(page_)].width;
}

std::vector<QRect> ScanPageView::boxesOnPage(const std::vector<scan::PlacedBox>& boxes) const {
  std::vector<QRect> out;
  const auto& pages = form_.pages();
  if (pages.empty()) return out;
  const int number = pages[static_cast<size_t>(page_)].number;
  for (const scan::PlacedBox& b : boxes) {
    if (b.page == number) out.emplace_back(b.box.x, b.box.y, b.box.width, b.box.height);
  }
  return out;
}

std::vector<QRect> ScanPageView::tinted() const { return boxesOnPage(form_.doubtfulWords()); }
std::vector<QRect> ScanPageView::outlines() const { return boxesOnPage(form_.lineWords(line_)); }

QRect ScanPageView::outlined() const {
  QRect all;
  const double k = scale();
  for (const QRect& r : outlines()) {
    all |= QRect(static_cast<int>(r.x() * k), static_cast<int>(r.y() * k), static_cast<int>(r.width() * k) + 1,
                 static_cast<int>(r.height() * k) + 1);
  }
  return all;
}

void ScanPageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (image_.isNull()) return;
  const double k = scale();
  const auto& pages = form_.pages();
  const scan::ScanPage& page = pages[static_cast<size_t>(page_)];
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(0, 0, page.width * k, page.height * k), image_);
  p.scale(k, k);
  QColor tint = DeedTextDialog::uncertainColour();
  tint.setAlpha(150);
  p.setCompositionMode(QPainter::CompositionMode_Multiply);
  for (const QRect& r : tinted()) p.fillRect(r, tint);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The outline keeps its width on the screen whatever the page's scale.
  QPen pen(palette().color(QPalette::Highlight));
  pen.setWidthF(2.0 / k);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const int margin = static_cast<int>(3 / k);
  for (const QRect& r : outlines()) p.drawRect(r.adjusted(-margin, -margin, margin, margin));
}

void ScanPageView::mousePressEvent(QMouseEvent* event) {
  const auto& pages = form_.pages();
  if (pages.empty() || !onLineClicked) return;
  const double k = scale();
  const QPointF at = event->position() / k;
  const int line =
      form_.lineAtWord(pages[static_cast<size_t>(page_)].number, static_cast<int>(at.x()), static_cast<int>(at.y()));
  if (line >= 0) onLineClicked(line);
}

}  // namespace quorvel
