// One figure, found the same everywhere: the six demonstration samples, as
// they are (every lot closed by its "C" row) and with their "C" rows taken
// out (every lot open), through every path that reports them: the window's
// Gap and Area and its Analyze Closure (the controller on the fakes of its
// ports), the printed plat, quorvel-cli report, analyze --json, and the
// GeoJSON and KML properties. Each lot's closing course or misclosure, its
// precision, the direction that closes it and its area must agree.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analysis/analysis_report.h"
#include "app/closure_view.h"
#include "app/plotter.h"
#include "cli/cli.h"
#include "cli/cli_analyze.h"
#include "core/closure.h"
#include "core/number.h"
#include "export/export_format.h"
#include "export/geo_placement.h"
#include "io/cp1252_text.h"
#include "io/samples.h"
#include "output/plat_legend.h"
#include "support/fake_print_host.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/scratch_dir.h"

namespace quorvel::cli {
namespace {

// What a closing direction and length, or a misclosure, come to in any of
// the texts: an azimuth (degrees clockwise from north) and a length.
struct Way {
  double azimuth = 0, length = 0;
};

// "N 7° 28' 42'' E" (the Gap texts) or "N 7°28'42" E" (the reports), in
// UTF-8: the azimuth of that bearing.
double azimuthOfBearing(const std::string& text) {
  std::string digits;
  for (char c : text) digits += (c >= '0' && c <= '9') ? c : ' ';
  std::istringstream in(digits);
  double d = 0, m = 0, s = 0;
  in >> d >> m >> s;
  const double a = d + m / 60 + s / 3600;
  const bool north = text.find('N') == 0, east = text.find('E') != std::string::npos;
  if (north) return east ? a : std::fmod(360 - a, 360);
  return east ? 180 - a : 180 + a;
}

double numberAfter(const std::string& text, const std::string& head) {
  const size_t at = text.find(head);
  EXPECT_NE(at, std::string::npos) << head << " in " << text;
  if (at == std::string::npos) return NAN;
  std::string n;
  for (size_t i = at + head.size();
       i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == ','); ++i)
    if (text[i] != ',') n += text[i];
  return std::stod(n);
}

// A Gap text of one lot: its closing course ("Closed by a computed course
// BEARING LENGTH") or its open misclosure ("Gap = LENGTH.  BEARING (P%)").
struct GapReading {
  bool closedByCourse = false;
  bool closes = false;
  Way way;
};

GapReading readGap(const std::string& utf8) {
  GapReading g;
  const std::string closed = "Closed by a computed course ";
  const size_t at = utf8.find(closed);
  if (at != std::string::npos) {
    g.closedByCourse = true;
    const std::string rest = utf8.substr(at + closed.size());
    const size_t split = rest.rfind(' ');
    g.way = {azimuthOfBearing(rest.substr(0, split)), std::stod([&] {
               std::string n;
               for (char c : rest.substr(split + 1))
                 if (c != ',') n += c;
               return n;
             }())};
    return g;
  }
  if (utf8.find("Gap = 0") != std::string::npos && utf8.find("Gap = 0.") == std::string::npos) {
    g.closes = true;
    return g;
  }
  g.way.length = numberAfter(utf8, "Gap = ");
  const size_t dots = utf8.find(".  ");
  const size_t paren = utf8.find(" (", dots);
  g.way.azimuth = azimuthOfBearing(utf8.substr(dots + 3, paren - dots - 3));
  return g;
}

// The square feet of an area text, "22.96 acres [1,000,000.00 sq ft]".
double squareFeet(const std::string& text) { return numberAfter(text, "acres ["); }

// The figures of one lot as each path gives them.
struct LotSeen {
  std::string gap;        // the window's Gap, UTF-8
  std::string area;       // the window's Area, UTF-8 ("" when refused)
  std::string reportGap;  // quorvel-cli report
  std::string reportArea;
  nlohmann::json analysis;  // analyze --json
  std::string summary;      // the window's Analyze Closure
  nlohmann::json geojson;   // the feature's properties, null when it has none
  std::map<std::string, std::string> kml;
  std::string platArea, platClosure;
};

// The sample, or the sample without its "C" rows (their tags, radii and
// sides emptied).
CourseTable sampleTable(int k, bool open) {
  CourseTable t;
  loadSample(k, t);
  if (open) {
    for (int r = 0; r <= t.rowExtent() + 1; ++r) {
      if (trimmed(t.cell(r, Tag)) != "C") continue;
      t.setCell(r, Tag, "");
      t.setCell(r, Radius, "");
      t.setCell(r, LR, "");
    }
  }
  t.getHighest();
  return t;
}

// The pieces of a result: "Lot 2: X" as lot 2's X, a lone text as lot 1's
// (or that of the one lot with a figure).
std::map<int, std::string> byLot(const std::vector<std::string>& parts, int onlyLot) {
  std::map<int, std::string> out;
  for (const std::string& p : parts) {
    if (p.rfind("Lot ", 0) == 0) {
      const int lot = std::stoi(p.substr(4));
      out[lot] = p.substr(p.find(": ") + 2);
    } else if (p.rfind("Total", 0) != 0) {
      out[onlyLot] = p;
    }
  }
  return out;
}

// The Analyze Closure dialog, open.
struct OpenClosureView : ClosureView {
  void showClosure() override {}
  bool closureShown() const override { return true; }
  void closureChanged() override {}
};

struct SameFigures : ::testing::TestWithParam<std::tuple<int, bool>>, test::PlotterFixture {
  test::FakePrintHost host;
  OpenClosureView closure;
  test::ScratchDir dir;

  std::map<int, LotSeen> seen;
  std::vector<int> lotsWithFigures;

  void collect(int k, bool open) {
    const CourseTable table = sampleTable(k, open);

    // The window: the sample typed in, Gap, the toolbar's Area, Analyze
    // Closure and Print Map.
    ports.printing = &host;
    dialogs.answerAll(Answer::OK);  // an open lot's area is refused with a message
    start(MeasurementSystem::ImperialUS, [&](Plotter& p) { p.closure().setView(&closure); });
    test::peer(*plotter).table() = table;
    test::peer(*plotter).entryRows().populateFields();
    plotter->menuCommand(entry::mnuRedraw);
    const GroundTraverse* ground = test::peer(*plotter).driver().ground();
    ASSERT_NE(ground, nullptr);
    for (const GroundLot* lot : figureLots(*ground)) lotsWithFigures.push_back(lotNumber(*ground, *lot));
    ASSERT_FALSE(lotsWithFigures.empty());
    const int only = lotsWithFigures.front();
    plotter->menuCommand(entry::mnuGap);
    for (const auto& [lot, text] : byLot(test::peer(*plotter).driver().resultParts(), only))
      seen[lot].gap = cp1252ToUtf8(text);
    plotter->toolbar(4);
    for (const auto& [lot, text] : byLot(test::peer(*plotter).driver().resultParts(), only))
      seen[lot].area = cp1252ToUtf8(text);
    plotter->menuCommand(entry::mnuAnalyze);
    for (const LotAnalysis& lot : plotter->closure().panel().analysis().lots)
      seen[lot.number].summary = cp1252ToUtf8(summaryLine(lot, Unit::Feet));
    plotter->menuCommand(entry::Fileprint);
    // The title block's lines, each joined to the ones it goes on in where
    // the block wrapped it.
    std::vector<std::string> texts;
    for (const auto& op : host.page.ops) {
      if (op.name != "PrintKeep" && op.name != "Print") continue;
      const bool goesOn = op.args[0] - op.scaleLeft == plat_legend::kLeft + plat_legend::kPad + plat_legend::kIndent;
      if (goesOn && !texts.empty())
        texts.back() += " " + op.text;
      else
        texts.push_back(op.text);
    }
    for (const std::string& t : texts) {
      const std::string u = cp1252ToUtf8(t);
      if (u.rfind("Area: ", 0) == 0) seen[only].platArea = u.substr(6);
      if (u.rfind("Closure: ", 0) == 0) seen[only].platClosure = u.substr(9);
      if (u.rfind("Lot ", 0) == 0 && u.find(": area ") != std::string::npos) {
        const int lot = std::stoi(u.substr(4));
        const std::string rest = u.substr(u.find(": area ") + 7);
        seen[lot].platArea = rest.substr(0, rest.find("; "));
        seen[lot].platClosure = rest.substr(rest.find("; ") + 2);
      }
    }

    // quorvel-cli: report, analyze --json, export.
    Document doc;
    doc.table = table;
    std::ostringstream report, messages;
    runReport(doc, report, messages);
    std::istringstream lines(report.str());
    std::vector<std::string> gaps, areas;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("gap: ", 0) == 0) gaps.push_back(line.substr(5));
      if (line.rfind("area: ", 0) == 0) areas.push_back(line.substr(6));
    }
    for (const auto& [lot, text] : byLot(gaps, only)) seen[lot].reportGap = text;
    for (const auto& [lot, text] : byLot(areas, only)) seen[lot].reportArea = text == "(refused)" ? "" : text;

    Document analyzed;
    analyzed.table = table;
    const AnalysisOptions options;
    const nlohmann::json json =
        nlohmann::json::parse(analysisJson(analyzeDocument(analyzed, options, messages), Unit::Feet, options));
    for (const auto& lot : json.at("lots")) seen[lot.at("lot").get<int>()].analysis = lot;

    Document exported;
    exported.table = table;
    MapSession s(exported, messages);
    redrawAsOpened(exported, s);
    ASSERT_NE(s.driver.ground(), nullptr);
    GeoPlacement at;
    parseLonLat("-78.6382,35.7796", at);
    writeExport(ExportFormat::GeoJson, *s.driver.ground(), s.driver.courseList(), Unit::Feet, at,
                dir.file("lot.geojson"));
    std::ifstream in(dir.file("lot.geojson"));
    const nlohmann::json features = nlohmann::json::parse(in).at("features");
    for (const auto& f : features) seen[f.at("properties").at("lot").get<int>()].geojson = f.at("properties");
    writeExport(ExportFormat::Kml, *s.driver.ground(), s.driver.courseList(), Unit::Feet, at, dir.file("lot.kml"));
    QFile kml(QString::fromStdString(dir.file("lot.kml")));
    ASSERT_TRUE(kml.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&kml);
    int lot = 0;
    std::string name;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("Data"))
        name = xml.attributes().value(QLatin1String("name")).toString().toStdString();
      if (xml.isStartElement() && xml.name() == QLatin1String("value")) {
        const std::string value = xml.readElementText().toStdString();
        if (name == "lot") lot = std::stoi(value);
        seen[lot].kml[name] = value;
      }
    }
    ASSERT_FALSE(xml.hasError());
  }
};

TEST_P(SameFigures, ClosingCourseOrMisclosurePrecisionDirectionAndArea) {
  const auto [k, open] = GetParam();
  collect(k, open);
  const double second = 1.0 / 3600;
  int placed = 0;
  for (const auto& entry : seen) placed += !entry.second.geojson.is_null() && !entry.second.kml.empty();
  EXPECT_GT(placed, 0);
  for (int lot : lotsWithFigures) {
    SCOPED_TRACE("sample " + std::to_string(k) + (open ? " open" : "") + ", lot " + std::to_string(lot));
    const LotSeen& l = seen.at(lot);
    const nlohmann::json& a = l.analysis;
    ASSERT_TRUE(a.is_object());
    ASSERT_FALSE(l.gap.empty());
    ASSERT_FALSE(l.summary.empty());
    ASSERT_FALSE(l.platArea.empty());
    ASSERT_FALSE(l.platClosure.empty());
    const GapReading gap = readGap(l.gap);
    EXPECT_EQ(l.reportGap, l.gap);
    EXPECT_EQ(l.summary, a.at("summary").get<std::string>());

    const nlohmann::json& closing = a.at("closing_course");
    EXPECT_EQ(gap.closedByCourse, !closing.is_null());
    EXPECT_EQ(gap.closedByCourse, !open);
    if (gap.closedByCourse) {
      // The computed closing course, end to point of beginning, one way
      // everywhere; no misclosure, no precision.
      const std::string text = closing.at("text");
      EXPECT_NEAR(gap.way.azimuth, closing.at("azimuth").get<double>(), second);
      EXPECT_NEAR(gap.way.length, closing.at("distance").get<double>(), 0.005);
      EXPECT_EQ(a.at("misclosure").at("length").get<double>(), 0);
      EXPECT_TRUE(a.at("precision").is_null());
      EXPECT_NE(l.summary.find("closed by a computed course " + text), std::string::npos);
      EXPECT_EQ(l.platClosure, "closed by a computed course " + text);
      if (!l.geojson.is_null()) {
        EXPECT_EQ(l.geojson.at("closing_course"), text);
        EXPECT_NEAR(l.geojson.at("closing_course_azimuth").get<double>(), closing.at("azimuth").get<double>(), 1e-6);
        EXPECT_NEAR(l.geojson.at("closing_course_length").get<double>(), closing.at("distance").get<double>(), 0.0005);
        EXPECT_EQ(l.geojson.at("misclosure").get<double>(), 0);
        EXPECT_TRUE(l.geojson.at("precision").is_null());
        EXPECT_TRUE(l.geojson.at("precision_ratio").is_null());
        EXPECT_EQ(l.kml.at("closing_course"), text);
        EXPECT_EQ(l.kml.at("misclosure"), "0.000");
        EXPECT_EQ(l.kml.at("precision"), "");
      }
    } else {
      // The misclosure, its direction from the end back to the point of
      // beginning, and its precision rounded down, one way everywhere.
      const nlohmann::json& m = a.at("misclosure");
      ASSERT_FALSE(gap.closes);
      EXPECT_NEAR(gap.way.length, m.at("length").get<double>(), 0.005);
      EXPECT_NEAR(gap.way.azimuth, m.at("azimuth").get<double>(), second);
      const std::string bearing = m.at("bearing");
      const std::string precision = a.at("precision_text");
      EXPECT_EQ(precisionText(a.at("precision").get<double>()), precision);
      EXPECT_NE(l.summary.find("end to POB " + bearing + ", precision " + precision), std::string::npos);
      EXPECT_EQ(l.platClosure.rfind("precision " + precision + ", misclosure ", 0), 0u) << l.platClosure;
      EXPECT_NE(l.platClosure.find("end to POB " + bearing), std::string::npos);
      if (!l.geojson.is_null()) {
        EXPECT_NEAR(l.geojson.at("misclosure").get<double>(), m.at("length").get<double>(), 0.0005);
        EXPECT_EQ(l.geojson.at("misclosure_bearing"), bearing);
        EXPECT_EQ(l.geojson.at("precision"), precision);
        EXPECT_EQ(l.geojson.at("precision_ratio").get<double>(), precisionRatio(a.at("precision").get<double>()));
        EXPECT_TRUE(l.geojson.at("closing_course").is_null());
        EXPECT_EQ(l.kml.at("misclosure_bearing"), bearing);
        EXPECT_EQ(l.kml.at("precision"), precision);
      }
    }

    // The area: the analysis's figure behind every text.
    const double area = a.at("area").get<double>();
    EXPECT_NEAR(squareFeet(l.platArea), area, 0.005) << l.platArea;
    if (!l.area.empty()) {
      EXPECT_EQ(l.reportArea, l.area);
      EXPECT_EQ(l.platArea, l.area);
      EXPECT_NEAR(squareFeet(l.area), area, 0.005) << l.area;
    } else {
      EXPECT_TRUE(open);  // refused only for an open lot
    }
    if (!l.geojson.is_null()) {
      EXPECT_NEAR(l.geojson.at("area").get<double>(), area, 0.005);
      EXPECT_NEAR(std::stod(l.kml.at("area")), area, 0.005);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SameFigures,
                         ::testing::Combine(::testing::Range(1, kSampleCount + 1), ::testing::Bool()),
                         [](const auto& info) {
                           return "Sample" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Open" : "");
                         });

}  // namespace
}  // namespace quorvel::cli
