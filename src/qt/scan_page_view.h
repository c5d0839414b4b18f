// A scanned page beside the deed's text: the page as it was recognised, the
// words whose recognition is in doubt tinted, the words of the chosen call
// outlined. A click on a word chooses its call. What to tint and outline is
// the DeedTextForm's.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/deed_text_form.h"

namespace quorvel {

class ScanPageView : public QWidget {
 public:
  ScanPageView(const DeedTextForm& form, QWidget* parent);

  // Shows page `index` of the form's pages (0-based).
  void showPage(int index);
  int page() const { return page_; }
  // Outlines the words of form line `line` (-1 for none) and shows the page
  // of the first of them.
  void setLine(int line);
  // The form's text changed: the tints and outlines follow.
  void refresh();
  // The outlined words' rectangle on the widget, empty when none is shown.
  QRect outlined() const;
  // The rectangles tinted and outlined on the page shown, in page pixels.
  std::vector<QRect> tinted() const;
  std::vector<QRect> outlines() const;

  // Called with the line of a word clicked on the page.
  std::function<void(int line)> onLineClicked;

  QSize sizeHint() const override { return {560, 720}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double scale() const;  // widget pixels per page pixel
  std::vector<QRect> boxesOnPage(const std::vector<scan::PlacedBox>& boxes) const;

  const DeedTextForm& form_;
  int page_ = 0;
  int line_ = -1;
  QImage image_;
};

}  // namespace quorvel
