#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_export.h"

namespace quorvel::cli {
namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-cli-export-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  bool empty() const { return std::filesystem::is_empty(path); }
};

struct Outcome {
  int rc;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = quorvel::cli::run(args, out, err);
  return {rc, out.str(), err.str()};
}

TEST(ExportArguments, PlacementAndFormat) {
  const ExportOptions a =
      parseExportArguments({"export", "--demo", "2", "-o", "lot.KML", "--at-lonlat", "-78.5,35.25", "--rotate=2"});
  EXPECT_EQ(a.source.demo, 2);
  EXPECT_EQ(a.format, ExportFormat::Kml);
  ASSERT_TRUE(a.placement);
  EXPECT_EQ(a.placement->kind, GeoPlacement::Kind::LonLat);
  EXPECT_EQ(a.placement->lon, -78.5);
  EXPECT_EQ(a.placement->lat, 35.25);
  EXPECT_EQ(a.placement->rotate, 2);

  const ExportOptions b = parseExportArguments(
      {"export", "--at", "700000,2000000", "lot.map", "--crs", "EPSG:2264", "--unit", "meters", "-o", "x.geojson"});
  EXPECT_EQ(b.source.file, "lot.map");
  EXPECT_EQ(b.source.unit, Unit::Meters);
  ASSERT_TRUE(b.placement);
  EXPECT_EQ(b.placement->kind, GeoPlacement::Kind::Projected);
  EXPECT_EQ(b.placement->epsg, 2264);
  EXPECT_EQ(b.placement->north, 700000);
  EXPECT_EQ(b.placement->east, 2000000);

  const ExportOptions c = parseExportArguments({"export", "-o", "x.dxf", "--", "-odd.map"});
  EXPECT_EQ(c.source.file, "-odd.map");
  EXPECT_EQ(c.format, ExportFormat::Dxf);
  EXPECT_FALSE(c.placement);
}

TEST(ExportArguments, BadOnesAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"export", "--demo", "1"},                                       // no -o
      {"export", "-o", "x.dxf"},                                       // no source
      {"export", "--demo", "1", "-o", "x.png"},                        // unknown format
      {"export", "--demo", "1", "-o", "x.kml"},                        // no position
      {"export", "--demo", "1", "-o", "x.kml", "--crs", "EPSG:2264"},  // --crs without --at
      {"export", "--demo", "1", "-o", "x.kml", "--at", "1,2"},         // --at without --crs
      {"export", "--demo", "1", "-o", "x.kml", "--at-lonlat", "1,2", "--crs", "EPSG:2264", "--at", "1,2"},
      {"export", "--demo", "1", "-o", "x.kml", "--at-lonlat", "1"},  // one number
      {"export", "--demo", "1", "-o", "x.kml", "--at-lonlat", "1,2", "--rotate", "much"},
      {"export", "--demo", "1", "-o", "x.kml", "--crs", "2264", "--at", "1,2"},
      {"export", "--demo", "1", "-o", "x.dxf", "--at-lonlat", "1,2"},  // positions are for the globe
      {"export", "--demo", "7", "-o", "x.dxf"},
      {"export", "--demo", "1", "x.map", "-o", "x.dxf"},
      {"export", "--", "-odd.map", "-o", "x.dxf"},  // after "--", "-o" is a second SOURCE
      {"export", "--demo", "1", "-o", "x.dxf", "--frobnicate"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    EXPECT_THROW(parseExportArguments(args), UsageError) << joined;
  }
}

// The first lot of sample 2 as KML, read back as XML: one Placemark per lot
// with its data, a LinearRing that starts on the given position, and the
// same coordinates as the GeoJSON export of the same lot.
TEST(ExportKml, ReadsBackAsXml) {
  Folder dir;
  const std::string kml = dir.file("sample two.kml"), json = dir.file("two.geojson");
  ASSERT_EQ(run({"export", "--demo", "2", "-o", kml, "--at-lonlat", "-78.6382,35.7796"}).rc, 0);
  ASSERT_EQ(run({"export", "--demo", "2", "-o", json, "--at-lonlat", "-78.6382,35.7796"}).rc, 0);

  QFile file(QString::fromStdString(kml));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int placemarks = 0;
  QString name, documentName, coordinates, area;
  QString dataName;
  QStringList path;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      path.push_back(xml.name().toString());
      if (xml.name() == QLatin1String("kml")) {
        EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.opengis.net/kml/2.2"));
      }
      if (xml.name() == QLatin1String("Placemark")) ++placemarks;
      if (xml.name() == QLatin1String("Data")) dataName = xml.attributes().value(QLatin1String("name")).toString();
    } else if (token == QXmlStreamReader::EndElement) {
      path.pop_back();
    } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
      const QString text = xml.text().toString();
      if (path.endsWith(QStringLiteral("coordinates"))) coordinates += text;
      if (path.size() >= 2 && path.last() == QLatin1String("name") &&
          path[path.size() - 2] == QLatin1String("Placemark"))
        name = text;
      if (path.size() >= 2 && path.last() == QLatin1String("name") &&
          path[path.size() - 2] == QLatin1String("Document"))
        documentName = text;
      if (path.endsWith(QStringLiteral("value")) && dataName == QLatin1String("area")) area = text;
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(placemarks, 1);
  EXPECT_EQ(name, QStringLiteral("Lot 1"));
  EXPECT_EQ(documentName, QStringLiteral("sample two"));
  EXPECT_EQ(area, QStringLiteral("844281.08"));  // as the area command reports it

  const QStringList points = coordinates.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  std::ifstream in(json);
  const auto doc = nlohmann::json::parse(in);
  const auto& ring = doc.at("features").at(0).at("geometry").at("coordinates").at(0);
  ASSERT_EQ(static_cast<size_t>(points.size()), ring.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QStringList lonLatAlt = points[i].split(QLatin1Char(','));
    ASSERT_EQ(lonLatAlt.size(), 3);
    EXPECT_NEAR(lonLatAlt[0].toDouble(), ring[static_cast<size_t>(i)][0].get<double>(), 1e-9);
    EXPECT_NEAR(lonLatAlt[1].toDouble(), ring[static_cast<size_t>(i)][1].get<double>(), 1e-9);
  }
  EXPECT_EQ(points.first(), QStringLiteral("-78.6382000000,35.7796000000,0"));
  EXPECT_EQ(points.first(), points.last());
}

// Failures: one line on stderr, status 2, and no file, not even a partial
// one; a file already there stays as it was.
TEST(ExportFailures, OneLineStatusTwoNoFile) {
  Folder dir;
  const std::vector<std::vector<std::string>> failing = {
      {"export", "--demo", "1", "-o", dir.file("a.kml"), "--crs", "EPSG:999999", "--at", "1,2"},
      {"export", "--demo", "1", "-o", dir.file("b.geojson"), "--crs", "EPSG:4326", "--at", "1,2"},
      {"export", "--demo", "1", "-o", dir.file("c.geojson")},
      {"export", "--demo", "1", "--unit", "other", "-o", dir.file("d.kml"), "--at-lonlat", "1,2"},
      {"export", "--demo", "1", "-o", dir.file("no/such/folder/e.dxf")},
      {"export", dir.file("missing.map"), "-o", dir.file("f.dxf")},
  };
  for (const auto& args : failing) {
    const Outcome r = run(args);
    EXPECT_EQ(r.rc, 2) << args[4];
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("quorvel-cli: ", 0), 0u) << r.err;
    EXPECT_TRUE(dir.empty()) << r.err;
  }
  const std::string kept = dir.file("kept.kml");
  std::ofstream(kept) << "old";
  EXPECT_EQ(run({"export", "--demo", "1", "-o", kept, "--crs", "EPSG:999999", "--at", "1,2"}).rc, 2);
  std::ifstream in(kept);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "old");
}

}  // namespace
}  // namespace quorvel::cli
