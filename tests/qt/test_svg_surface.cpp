// The SVG picture of the export, read back as XML.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>

#include "export/export_file.h"
#include "export/picture_export.h"
#include "io/samples.h"
#include "qt/svg_surface.h"
#include "support/scratch_dir.h"

namespace quorvel {
namespace {

struct SvgContents {
  QString viewBox, width;
  QStringList texts;               // the text of every <text>, in order
  QStringList strokes;             // the stroke colour of every group
  std::vector<QString> polylines;  // the points of every <polyline>
  bool ok = false;
};

SvgContents read(const QByteArray& bytes) {
  SvgContents c;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("svg")) {
      c.viewBox = a.value(QLatin1String("viewBox")).toString();
      c.width = a.value(QLatin1String("width")).toString();
    } else if (xml.name() == QLatin1String("g") && a.hasAttribute(QLatin1String("stroke"))) {
      c.strokes.push_back(a.value(QLatin1String("stroke")).toString());
    } else if (xml.name() == QLatin1String("polyline")) {
      c.polylines.push_back(a.value(QLatin1String("points")).toString().simplified());
    } else if (xml.name() == QLatin1String("text")) {
      c.texts.push_back(xml.readElementText());
    }
  }
  c.ok = !xml.hasError();
  return c;
}

QByteArray fileBytes(const std::string& path) {
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
  return f.readAll();
}

TEST(SvgSurface, LinesLandInPixelsOfTheMapBox) {
  SvgSurface s(4500, 3000);
  s.setScaleLeft(-1500);
  s.setForeColor(kDarkBlue);
  s.line(0, 0, 1500, 300);  // 15 twips a unit: (100, 0) to (200, 20)
  const SvgContents c = read(s.svg(QStringLiteral("t")));
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(c.viewBox, QStringLiteral("0 0 300 200"));
  ASSERT_EQ(c.polylines.size(), 1u);
  EXPECT_EQ(c.polylines[0], QStringLiteral("100,0 200,20"));
  EXPECT_TRUE(c.strokes.contains(QStringLiteral("#000080")));
  // Cls erases: nothing drawn before it stays in the picture.
  s.cls();
  EXPECT_TRUE(read(s.svg(QStringLiteral("t"))).polylines.empty());
}

TEST(SvgPicture, SampleOneIsTheLabelledMapAsVectors) {
  test::ScratchDir dir;
  CourseTable table;
  loadSample(1, table);
  SvgPictureWriter writer;
  const std::string path = dir.file("plat.svg");
  writeMapPicture(writer, table, PictureSettings{}, path);
  const SvgContents c = read(fileBytes(path));
  ASSERT_TRUE(c.ok);
  // Eight inches at 96 units an inch.
  EXPECT_EQ(c.viewBox, QStringLiteral("0 0 768 768"));
  EXPECT_EQ(c.width, QStringLiteral("203.2mm"));
  // The calls as text, the degree sign in UTF-8; POB, the arrow's N, the
  // scale bar, the red "x" at the end.
  for (const QString& t :
       {QStringLiteral("N 45\u00B000'00\" E 1000.00'"), QStringLiteral("S 0\u00B000'00\" E 1000.00'"),
        QStringLiteral("POB"), QStringLiteral("N"), QStringLiteral("500 ft"), QStringLiteral("x")})
    EXPECT_TRUE(c.texts.contains(t)) << t.toStdString();
  // The map in its dark blue, its closing curve among its courses: no red,
  // for the lot closes by that computed course. The dashed tie is drawn as a
  // run of short strokes.
  EXPECT_TRUE(c.strokes.contains(QStringLiteral("#000080")));
  EXPECT_FALSE(c.strokes.contains(QStringLiteral("#ff0000")));
  EXPECT_GT(c.polylines.size(), 20u);
}

TEST(SvgPicture, FailuresLeaveNoFile) {
  test::ScratchDir dir;
  CourseTable table;
  loadSample(1, table);
  SvgPictureWriter writer;
  EXPECT_THROW(writeMapPicture(writer, table, PictureSettings{}, dir.file("no/such/folder/x.svg")), ExportError);
  // A distance that is no number: the map cannot be drawn.
  CourseTable bad;
  bad.setCell(0, NS, "N");
  bad.setCell(0, Distance, "12ft");
  EXPECT_THROW(writeMapPicture(writer, bad, PictureSettings{}, dir.file("bad.svg")), ExportError);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace quorvel
