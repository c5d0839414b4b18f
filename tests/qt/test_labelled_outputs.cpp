// The labelled map's courses named alike by every output: the map box of a
// maximised window, the printed plat (a PDF with the printer's own font),
// the SVG picture and the DXF drawing, each read back from what it drew.
// On each, every course shows its call or has a row in a line or curve
// table under its tag, and every tag stands for the same course, cell for
// cell: on the six samples, on a lot of 60 short courses and on random
// tables.
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QXmlStreamReader>
#include <random>

#include "export/dxf_export.h"
#include "export/picture_export.h"
#include "io/samples.h"
#include "output/map_printout.h"
#include "qt/cp1252.h"
#include "qt/printer_surface.h"
#include "qt/raster_surface.h"
#include "qt/svg_surface.h"
#include "render/redraw_driver.h"
#include "support/label_check.h"
#include "support/recording_labels.h"
#include "support/scratch_dir.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

// The texts a surface's labels and tables painted, in order.
template <typename Surface>
class Recorded : public Surface {
 public:
  using Surface::Surface;
  std::vector<std::string> texts;

 protected:
  void paintLabel(double cx, double cy, const std::string& text, double angle, double scale) override {
    texts.push_back(text);
    Surface::paintLabel(cx, cy, text, angle, scale);
  }
  // A surface that paints a table whole; else its texts come as labels.
  bool paintTable(const SurfaceTable& table) override {
    if (!Surface::paintTable(table)) return false;
    for (const SurfaceTable::Text& t : table.texts) texts.emplace_back(t.text);
    return true;
  }
};

struct Drawn {
  std::optional<GroundTraverse> ground;
  std::vector<std::string> texts;
};

// The map box of a maximised window (1551 x 828 pixels) after a redraw.
Drawn onScreen(const CourseTable& t) {
  CourseTable table = t;
  table.getHighest();
  Recorded<RasterSurface> minmap(1551 * kTwipsPerPixel, 828 * kTwipsPerPixel);
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  driver.setShowLabels(true);
  dialogs.answerAll(Answer::OK);
  dialogs.show(driver.redrawMap());
  Drawn d;
  if (driver.ground()) d.ground = *driver.ground();
  d.texts = minmap.texts;
  return d;
}

// The plat, printed into a PDF on a letter page.
std::vector<std::string> printed(const CourseTable& t) {
  CourseTable table = t;
  table.getHighest();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setResolution(1200);
  Recorded<QtPrinterSurface> page(writer, QtPrinterSurface::Jobs::OneDocument, "cannot");
  test::RecordingSurface minmap(kMapBoxTwips, kMapBoxTwips);
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  RedrawDriver driver(table, minmap, labels);
  driver.setShowLabels(true);
  driver.state().printPass = true;
  driver.setPrinter(&page);
  page.setFontName("Arial");
  dialogs.answerAll(Answer::OK);
  dialogs.show(printMapCopy(page, driver, table, MapPrintSource{}));
  page.finish();
  EXPECT_GT(bytes.size(), 0);
  return page.texts;
}

// The SVG picture's texts, in Windows-1252 as the program writes them.
std::vector<std::string> inSvg(const CourseTable& t) {
  test::ScratchDir dir;
  SvgPictureWriter writer;
  const std::string path = dir.file("plat.svg");
  writeMapPicture(writer, t, PictureSettings{}, path);
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(f.readAll());
  std::vector<std::string> texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts.push_back(toCp1252(xml.readElementText()));
  }
  EXPECT_FALSE(xml.hasError());
  return texts;
}

// The DXF drawing's texts on its LABELS layer, the degree sign back from
// its control code.
std::vector<std::string> inDxf(const GroundTraverse& ground, const CourseList& list) {
  struct Texts : DL_CreationAdapter {
    std::vector<std::string> texts;
    void addText(const DL_TextData& d) override {
      if (getAttributes().getLayer() != "LABELS") return;
      std::string s = d.text;
      for (size_t at; (at = s.find("%%d")) != std::string::npos;) s.replace(at, 3, "\xB0");
      texts.push_back(s);
    }
  } read;
  test::ScratchDir dir;
  const std::string path = dir.file("plat.dxf");
  writeDxf(ground, list, Unit::Feet, path);
  DL_Dxf dxf;
  EXPECT_TRUE(dxf.in(path, &read));
  return read.texts;
}

// Every output of one table: the map box, the plat, the SVG and the DXF.
void expectOutputsAgree(const CourseTable& table, const std::string& what) {
  const Drawn screen = onScreen(table);
  if (!screen.ground) return;  // a drawing that failed has no labels
  const GroundTraverse& g = *screen.ground;
  test::expectEveryCourseShown(g, Unit::Feet, test::shownCourses(screen.texts), what + ", map box");
  test::expectEveryCourseShown(g, Unit::Feet, test::shownCourses(printed(table)), what + ", plat");
  test::expectEveryCourseShown(g, Unit::Feet, test::shownCourses(inSvg(table)), what + ", SVG");
  CourseTable copy = table;
  copy.getHighest();
  test::RecordingSurface minmap(kMapBoxTwips, kMapBoxTwips);
  test::RecordingLabels labels;
  RedrawDriver driver(copy, minmap, labels);
  (void)driver.redrawMap();
  ASSERT_NE(driver.ground(), nullptr) << what;
  test::expectEveryCourseShown(g, Unit::Feet, test::shownCourses(inDxf(*driver.ground(), driver.courseList())),
                               what + ", DXF");
}

TEST(LabelledOutputs, SamplesNameEveryCourseAlike) {
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable t;
    loadSample(k, t);
    expectOutputsAgree(t, "sample " + std::to_string(k));
  }
}

TEST(LabelledOutputs, SixtyShortCoursesNameEveryCourseAlike) {
  expectOutputsAgree(test::polygonLot(60, 20, 6), "60 courses");
}

TEST(LabelledOutputs, RandomTablesNameEveryCourseAlike) {
  std::mt19937 rng(20270103);
  for (int n = 0; n < 40; ++n) expectOutputsAgree(test::randomTable(rng), "table " + std::to_string(n));
}

}  // namespace
}  // namespace quorvel
