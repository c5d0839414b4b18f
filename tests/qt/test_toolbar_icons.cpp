/*
 * Checks the seven toolbar pictures, index 0 to 6, by rendering icons to images and inspecting
 * their pixels. The helpers fix one pixel format, count visible pixels and sample alpha at a
 * design-grid point, so the same checks work at 24 and 48 pixels. The first tests look at the
 * drawn fallback pictures alone; the last two go through toolbarIcon, which can also take an icon
 * from the current theme. That theme is global Qt state, so those tests change it only through a
 * scope object.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include "qt/toolbar_icons.h"

namespace quorvel {
namespace {

QImage imageOf(const QIcon& icon, int pixels) {
  // One fixed format matters for the comparisons below: QImage equality also compares the format,
  // not just the pixels.
  return icon.pixmap(QSize(pixels, pixels)).toImage().convertToFormat(QImage::Format_ARGB32);
}

int inkedPixels(const QImage& img) {
  int n = 0;
  // Partly transparent edge pixels count as ink too; colour plays no part.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
  return n;
}

// The alpha at a point of the pictures' 24-unit design grid.
int alphaAt(const QImage& img, double gx, double gy) {
  // At 48 pixels s is 2, so grid point (10.5, 19.5) reads pixel (21, 39); at 24 the cast truncates
  // it to (10, 19).
  const double s = img.width() / 24.0;
  return qAlpha(img.pixel(static_cast<int>(gx * s), static_cast<int>(gy * s)));
}

// Selects a throw-away icon theme for one test and restores the old one.
class ThemeScope {
 public:
  explicit ThemeScope(const QString& name, const QStringList& paths)
      : oldName_(QIcon::themeName()), oldPaths_(QIcon::themeSearchPaths()) {
    // The old values are already saved by the initializer list when these setters run.
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(name);
  }
  // Runs on an early return from a failed ASSERT as well, so the next test does not inherit the
  // theme.
  ~ThemeScope() {
    QIcon::setThemeSearchPaths(oldPaths_);
    QIcon::setThemeName(oldName_);
  }

 private:
  QString oldName_;
  QStringList oldPaths_;
};

TEST(ToolbarIcons, DrawnPicturesAtBothSizes) {
  for (int i = 0; i < 7; ++i) {
    QIcon icon = fallbackToolbarIcon(i);
    ASSERT_FALSE(icon.isNull()) << i;
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(24, 24))) << i;
    EXPECT_TRUE(sizes.contains(QSize(48, 48))) << i;
    for (int px : {24, 48}) {
      QImage img = imageOf(icon, px);
      ASSERT_EQ(img.size(), QSize(px, px));
      // The lower bound uses integer division: more than 28 pixels at size 24, more than 115 at
      // 48.
      const int ink = inkedPixels(img);
      // Something to see, and still a picture rather than a filled square.
      EXPECT_GT(ink, px * px / 20) << i << " at " << px;
      EXPECT_LT(ink, px * px) << i << " at " << px;
    }
  }
  EXPECT_TRUE(fallbackToolbarIcon(-1).isNull());
  EXPECT_TRUE(fallbackToolbarIcon(7).isNull());
}

TEST(ToolbarIcons, EveryPictureIsDifferent) {
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b)
      EXPECT_NE(imageOf(fallbackToolbarIcon(a), 24), imageOf(fallbackToolbarIcon(b), 24)) << a << " vs " << b;
}

TEST(ToolbarIcons, AreaIsShadedPerimeterOutlinedGapOpen) {
  for (int px : {24, 48}) {
    QImage area = imageOf(fallbackToolbarIcon(4), px);
    QImage perimeter = imageOf(fallbackToolbarIcon(5), px);
    QImage gap = imageOf(fallbackToolbarIcon(6), px);
    // Inside the parcel.
    EXPECT_EQ(alphaAt(area, 12, 12), 255) << px;
    EXPECT_EQ(alphaAt(perimeter, 12, 12), 0) << px;
    // On the side from the last corner back to the first, which the gap
    // picture leaves open.
    EXPECT_GT(alphaAt(perimeter, 10.5, 19.5), 0) << px;
    EXPECT_EQ(alphaAt(gap, 10.5, 19.5), 0) << px;
  }
}

TEST(ToolbarIcons, ThemeIconWhereTheThemeHasOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir root(dir.path());
  ASSERT_TRUE(root.mkpath("quorveltest/24x24"));
  QFile index(root.filePath("quorveltest/index.theme"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=quorveltest\nDirectories=24x24\n\n[24x24]\nSize=24\nType=Fixed\n");
  // Closing flushes the index to disk before Qt looks the theme up.
  index.close();
  QImage magenta(24, 24, QImage::Format_ARGB32);
  magenta.fill(QColor(255, 0, 255));
  ASSERT_TRUE(magenta.save(root.filePath("quorveltest/24x24/view-refresh.png")));

  // Declared after dir, so it is destroyed first: the old theme is back before the directory is
  // deleted.
  ThemeScope theme("quorveltest", {dir.path()});
  ASSERT_TRUE(QIcon::hasThemeIcon("view-refresh"));
  EXPECT_EQ(imageOf(toolbarIcon(0), 24).pixelColor(12, 12), QColor(255, 0, 255));
  // The theme lacks the printer: the drawn picture steps in.
  EXPECT_EQ(imageOf(toolbarIcon(3), 24), imageOf(fallbackToolbarIcon(3), 24));
}

TEST(ToolbarIcons, NoButtonIsBlankWithoutATheme) {
  ThemeScope theme("", {});
  for (int i = 0; i < 7; ++i) {
    QIcon icon = toolbarIcon(i);
    ASSERT_FALSE(icon.isNull()) << i;
    // Ink from either source passes, theme or drawn picture.
    EXPECT_GT(inkedPixels(imageOf(icon, 24)), 0) << i;
  }
  for (int i : {4, 5, 6}) EXPECT_TRUE(toolbarThemeIconName(i).isEmpty()) << i;
  EXPECT_EQ(toolbarThemeIconName(3), "document-print");
}

}  // namespace
}  // namespace quorvel
