#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_export.h"
#include "support/other_user.h"

namespace quorvel::cli {
namespace {

// A temporary directory that lives as long as the object. Do not copy one: the destructor deletes
// by path, so the first copy to go would take the files from the other.
struct Folder {
  std::filesystem::path path;
  Folder() {
    // mkdtemp overwrites the six X characters in place and creates the directory, so it needs a
    // writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-cli-export-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() {
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  // Looks at the directory itself, so a leftover under any name counts, a temporary file included.
  bool empty() const { return std::filesystem::is_empty(path); }
};

struct Outcome {
  int rc;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // The full qualification is needed: inside this namespace the one-argument helper hides the
  // outer run(), and an unqualified call would find only the helper.
  const int rc = quorvel::cli::run(args, out, err);
  return {rc, out.str(), err.str()};
}

TEST(ExportArguments, PlacementAndFormat) {
  // The upper-case extension must still select KML, and "-78.5,35.25" must be taken as the
  // option's value although it starts with a dash.
  const ExportOptions a =
      parseExportArguments({"export", "--demo", "2", "-o", "lot.KML", "--at-lonlat", "-78.5,35.25", "--rotate=2"});
  EXPECT_EQ(a.source.demo, 2);
  EXPECT_EQ(a.format, ExportFormat::Kml);
  ASSERT_TRUE(a.placement);
  EXPECT_EQ(a.placement->kind, GeoPlacement::Kind::LonLat);
  EXPECT_EQ(a.placement->lon, -78.5);
  EXPECT_EQ(a.placement->lat, 35.25);
  EXPECT_EQ(a.placement->rotate, 2);

  // --at reads north before east, so 700000 is the north value; --at-lonlat above reads the x-like
  // value, the longitude, first.
  const ExportOptions b = parseExportArguments(
      {"export", "--at", "700000,2000000", "lot.map", "--crs", "EPSG:2264", "--unit", "meters", "-o", "x.geojson"});
  EXPECT_EQ(b.source.file, "lot.map");
  EXPECT_EQ(b.source.unit, Unit::Meters);
  ASSERT_TRUE(b.placement);
  EXPECT_EQ(b.placement->kind, GeoPlacement::Kind::Projected);
  EXPECT_EQ(b.placement->epsg, 2264);
  EXPECT_EQ(b.placement->north, 700000);
  EXPECT_EQ(b.placement->east, 2000000);

  // DXF is accepted without a position, and placement then stays unset.
  const ExportOptions c = parseExportArguments({"export", "-o", "x.dxf", "--", "-odd.map"});
  EXPECT_EQ(c.source.file, "-odd.map");
  EXPECT_EQ(c.format, ExportFormat::Dxf);
  EXPECT_FALSE(c.placement);
}

TEST(ExportArguments, BadOnesAreUsageErrors) {
  // The parser alone must refuse each row, before a source is opened; "--demo 7", for instance,
  // may not wait until the sample is loaded.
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
    // Brackets around each argument keep the boundaries visible in the failure message.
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
  // The space is deliberate: the file name without its extension must come back as the Document
  // name, "sample two".
  const std::string kml = dir.file("sample two.kml"), json = dir.file("two.geojson");
  ASSERT_EQ(run({"export", "--demo", "2", "-o", kml, "--at-lonlat", "-78.6382,35.7796"}).rc, 0);
  ASSERT_EQ(run({"export", "--demo", "2", "-o", json, "--at-lonlat", "-78.6382,35.7796"}).rc, 0);

  QFile file(QString::fromStdString(kml));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int placemarks = 0;
  QString name, documentName, coordinates, area;
  QString dataName;
  // The stack of open elements, innermost last. It tells the name inside a Placemark from the name
  // inside the Document, which share one tag.
  QStringList path;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      path.push_back(xml.name().toString());
      if (xml.name() == QLatin1String("kml")) {
        EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.opengis.net/kml/2.2"));
      }
      if (xml.name() == QLatin1String("Placemark")) ++placemarks;
      // Kept until the next Data element starts, so that the value nested inside can be matched to
      // its Data name.
      if (xml.name() == QLatin1String("Data")) dataName = xml.attributes().value(QLatin1String("name")).toString();
    } else if (token == QXmlStreamReader::EndElement) {
      path.pop_back();
    } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
      const QString text = xml.text().toString();
      // Appended, not assigned, so that text arriving in more than one Characters token is joined.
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
  // atEnd() also turns true on a parse error, so the loop ends on malformed XML too; only this
  // check tells the two apart.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(placemarks, 1);
  EXPECT_EQ(name, QStringLiteral("Lot 1"));
  EXPECT_EQ(documentName, QStringLiteral("sample two"));
  EXPECT_EQ(area, QStringLiteral("844281.08"));  // as the area command reports it

  // Line breaks and indentation around the list would give empty parts, which are skipped so that
  // the count is the number of points.
  const QStringList points = coordinates.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  std::ifstream in(json);
  const auto doc = nlohmann::json::parse(in);
  const auto& ring = doc.at("features").at(0).at("geometry").at("coordinates").at(0);
  // Must stop the test on a mismatch, because the loop below uses the index of points on ring as
  // well.
  ASSERT_EQ(static_cast<size_t>(points.size()), ring.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QStringList lonLatAlt = points[i].split(QLatin1Char(','));
    ASSERT_EQ(lonLatAlt.size(), 3);
    // KML has ten decimals, as the literal below shows, so rounding moves a value by at most
    // 5e-11, well within the tolerance.
    EXPECT_NEAR(lonLatAlt[0].toDouble(), ring[static_cast<size_t>(i)][0].get<double>(), 1e-9);
    EXPECT_NEAR(lonLatAlt[1].toDouble(), ring[static_cast<size_t>(i)][1].get<double>(), 1e-9);
  }
  // Compared as text to pin the ten decimals and the altitude of 0; the next check requires the
  // ring to close on exactly the same text.
  EXPECT_EQ(points.first(), QStringLiteral("-78.6382000000,35.7796000000,0"));
  EXPECT_EQ(points.first(), points.last());
}

// A figure that crosses itself is written, with a warning on stderr that
// names the crossing courses; the status stays 0.
TEST(ExportWarnings, ACrossingFigureIsWrittenAndNamed) {
  Folder dir;
  const std::string map = dir.file("bow.map");
  std::ofstream(map) << "N\t\t\t\t\t100\t\t\t\t\r\nS\t45\t\t\tE\t141.4213562\t\t\t\t\r\n"
                        "N\t\t\t\t\t100\t\t\t\t\r\n\t\t\t\t\t\t\t\t\tC\r\n~Bow tie\r\n*spec=0Standard\r\n";
  for (const char* name : {"bow.dxf", "bow.geojson"}) {
    std::vector<std::string> args = {"export", map, "-o", dir.file(name)};
    if (std::string(name).find("geojson") != std::string::npos) {
      args.push_back("--at-lonlat");
      args.push_back("-78,36");
    }
    const Outcome r = run(args);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "quorvel-cli: warning: Lot 1 crosses itself: course 2 (row 2) and course 4 (row 4)\n");
    EXPECT_TRUE(std::filesystem::exists(dir.file(name)));
  }
  EXPECT_EQ(run({"export", "--demo", "1", "-o", dir.file("one.dxf")}).err, "");
}

// Failures: one line on stderr, status 2, and no file, not even a partial
// one; a file already there stays as it was.
TEST(ExportFailures, OneLineAStatusAndNoFile) {
  Folder dir;
  const struct {
    std::vector<std::string> args;
    int rc;
    std::string says;  // within the line
  } failing[] = {
      {{"export", "--demo", "1", "-o", dir.file("a.kml"), "--crs", "EPSG:999999", "--at", "1,2"}, 2, "EPSG:999999"},
      {{"export", "--demo", "1", "-o", dir.file("b.geojson"), "--crs", "EPSG:4326", "--at", "1,2"}, 2, "EPSG:4326"},
      {{"export", "--demo", "1", "-o", dir.file("c.geojson")}, 2, "position"},
      {{"export", "--demo", "1", "--unit", "other", "-o", dir.file("d.kml"), "--at-lonlat", "1,2"}, 2, "Other"},
      {{"export", "--demo", "1", "-o", dir.file("no/such/folder/e.dxf")}, 2, "No such file or directory"},
      {{"export", dir.file("missing.map"), "-o", dir.file("f.dxf")}, 2, "no such file"},
      // PROJ puts 1e308 at the pole rather than saying it has no such place.
      {{"export", "--demo", "1", "-o", dir.file("g.geojson"), "--crs", "EPSG:2264", "--ground", "--grid-bearings",
        "--at", "1e308,1e308"},
       2,
       "EPSG:2264 has no such position on the earth"},
      {{"export", "--demo", "1", "-o", dir.file("h.kml"), "--crs", "EPSG:2264", "--ground", "--grid-bearings", "--at",
        "735000,1e300"},
       2,
       "EPSG:2264 has no such position on the earth"},
      // Without --ground the grid's scale factor there cannot be worked out.
      {{"export", "--demo", "1", "-o", dir.file("i.kml"), "--crs", "EPSG:2264", "--at", "1e308,1e308"},
       2,
       "grid scale factor"},
  };
  for (const auto& c : failing) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args.back();
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("quorvel-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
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

// A file that cannot be opened gives an empty string, just like an empty file; callers therefore
// check that the reference bytes are not empty before they rely on equality.
std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // Directory order is unspecified; keying by name makes it irrelevant. Subfolders are not
  // entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = bytesOf(entry.path());
  return files;
}

// The extension includes its dot, since it is appended to the "{}" pattern and to the expected
// names alike. The placement holds extra arguments and is empty for formats exported without a
// position.
struct BatchFormat {
  const char* extension;
  std::vector<std::string> placement;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BatchFormat.
void PrintTo(const BatchFormat& f, std::ostream* os) { *os << f.extension; }

class ExportBatch : public ::testing::TestWithParam<BatchFormat> {};

// Eight at a time writes the very files one at a time writes, and prints the
// same, over three copies of every hand-made map file, a missing file and a
// folder among them. The map that cannot be drawn is the only one left out.
TEST_P(ExportBatch, JobsWriteWhatOneJobWrites) {
  const BatchFormat& format = GetParam();
  Folder dir;
  // Nine maps in three copies plus two sources that are no map files make 29 sources. Without
  // bad_distance, eight maps times three leave 24 expected files.
  const std::vector<std::string> maps = {"bad_distance", "long_feet",        "lot_100ft",
                                         "open_feet",    "pentagon_blunder", "rectangle_open",
                                         "square_feet",  "square_meters",    "two_lots_lf"};
  std::vector<std::string> sources;
  std::set<std::string> expected;
  std::filesystem::create_directory(dir.path / "maps");
  for (int copy = 1; copy <= 3; ++copy) {
    for (const std::string& map : maps) {
      // The copy number keeps base names apart, as in "1_long_feet" and "2_long_feet"; equal ones
      // would clash in the batch.
      const std::string name = std::to_string(copy) + "_" + map;
      std::filesystem::copy_file(std::string(QUORVEL_CLI_DATA) + "/" + map + ".map",
                                 dir.path / "maps" / (name + ".map"));
      sources.push_back(dir.file("maps/" + name + ".map"));
      if (map != "bad_distance") expected.insert(name + format.extension);
    }
    // The bad sources land at places 10 and 20 of 29, so good ones follow them and the batch must
    // carry on past a failure.
    if (copy == 1) sources.push_back(dir.file("maps/missing.map"));
    if (copy == 2) sources.push_back(dir.file("maps"));
  }
  auto exportWith = [&](const std::string& jobs, const std::string& folder) {
    // The export does not create a missing folder, and each run needs its own so that the results
    // can be compared.
    std::filesystem::create_directory(dir.path / folder);
    // "{}" stands for the base name of each source: maps/1_long_feet.map goes to
    // one/1_long_feet.dxf.
    std::vector<std::string> args = {"export", "--jobs", jobs, "-o", dir.file(folder + "/{}" + format.extension)};
    args.insert(args.end(), format.placement.begin(), format.placement.end());
    args.insert(args.end(), sources.begin(), sources.end());
    return run(args);
  };
  const Outcome one = exportWith("1", "one"), eight = exportWith("8", "eight");
  EXPECT_EQ(one.rc, 2);
  EXPECT_EQ(eight.rc, one.rc);
  // Comparing the streams works only while the messages leave out the output folder, the one path
  // that differs between the runs.
  EXPECT_EQ(eight.out, one.out);
  EXPECT_EQ(eight.err, one.err);
  const auto oneFiles = filesIn(dir.path / "one"), eightFiles = filesIn(dir.path / "eight");
  std::set<std::string> written;
  for (const auto& [name, bytes] : oneFiles) {
    written.insert(name);
    EXPECT_FALSE(bytes.empty()) << name;
    const auto same = eightFiles.find(name);
    ASSERT_NE(same, eightFiles.end()) << name;
    EXPECT_EQ(same->second, bytes) << name;
  }
  EXPECT_EQ(written, expected);
  // Every name of the first run was found in the second, so equal counts rule out an extra file.
  EXPECT_EQ(eightFiles.size(), oneFiles.size());
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ExportBatch,
                         ::testing::Values(BatchFormat{".dxf", {}}, BatchFormat{".svg", {}},
                                           BatchFormat{".geojson",
                                                       {"--at-lonlat", "-78.6382,35.7796", "--rotate", "1.5"}},
                                           BatchFormat{".kml", {"--crs", "EPSG:2264", "--at", "700000,2000000"}}));

// Two sources of one base name would write the same file, the later one over
// the earlier, and with several jobs in whatever order they finish: the first
// in the list is exported and the other fails, however many run at a time.
TEST(ExportBatchNames, OneBaseNameTwiceExportsTheFirst) {
  Folder dir;
  for (const char* sub : {"a", "b", "out", "alone"}) std::filesystem::create_directory(dir.path / sub);
  // Different maps under one file name, so the bytes of lot.dxf show which source was exported.
  std::filesystem::copy_file(std::string(QUORVEL_CLI_DATA) + "/square_feet.map", dir.path / "a" / "lot.map");
  std::filesystem::copy_file(std::string(QUORVEL_CLI_DATA) + "/two_lots_lf.map", dir.path / "b" / "lot.map");
  std::filesystem::copy_file(std::string(QUORVEL_CLI_DATA) + "/square_meters.map", dir.path / "b" / "other.map");
  ASSERT_EQ(run({"export", dir.file("a/lot.map"), "-o", dir.file("alone/lot.dxf")}).rc, 0);
  const std::string first = bytesOf(dir.path / "alone" / "lot.dxf");
  ASSERT_FALSE(first.empty());

  for (const char* jobs : {"1", "2", "3"}) {
    // Clears the result of the previous pass so that this one must write it again; on the first
    // pass there is nothing to remove, which is no error.
    std::filesystem::remove(dir.path / "out" / "lot.dxf");
    const Outcome r = run({"export", "--jobs", jobs, dir.file("a/lot.map"), dir.file("b/lot.map"),
                           dir.file("b/other.map"), "--output=" + dir.file("out/{}.dxf")});
    EXPECT_EQ(r.rc, 2) << jobs;
    // Standard output heads every source in list order, the failed one too. Standard error repeats
    // the heading before its message, so it can be read alone.
    EXPECT_EQ(r.out, "file: " + dir.file("a/lot.map") + "\nfile: " + dir.file("b/lot.map") +
                         "\nfile: " + dir.file("b/other.map") + "\n");
    EXPECT_EQ(r.err, "file: " + dir.file("b/lot.map") + "\nquorvel-cli: cannot write '" + dir.file("out/lot.dxf") +
                         "': the export of '" + dir.file("a/lot.map") + "' goes there in this batch\n");
    EXPECT_EQ(bytesOf(dir.path / "out" / "lot.dxf"), first) << jobs;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "out" / "other.dxf"));
  }
}

// The base name that fills "{}" is a file name and nothing else: one of "."
// or ".." would lead out of the template's folder.
TEST(ExportBatchNames, ABaseNameThatIsNoFileNameIsRefused) {
  Folder dir;
  std::filesystem::create_directories(dir.path / "src");
  std::filesystem::create_directories(dir.path / "out" / "lot");
  const std::string square = std::string(QUORVEL_CLI_DATA) + "/square_feet.map";
  for (const char* name : {"...map", "..map", "lot.map"}) std::filesystem::copy_file(square, dir.path / "src" / name);
  const Outcome r = run({"export", dir.file("src/...map"), dir.file("src/..map"), dir.file("src/lot.map"), "-o",
                         dir.file("out/{}/plan.dxf")});
  EXPECT_EQ(r.rc, 2);
  EXPECT_EQ(r.err, "file: " + dir.file("src/...map") + "\nquorvel-cli: cannot name the export of '" +
                       dir.file("src/...map") + "': its base name '..' is no file name for {}\nfile: " +
                       dir.file("src/..map") + "\nquorvel-cli: cannot name the export of '" + dir.file("src/..map") +
                       "': its base name '.' is no file name for {}\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path / "plan.dxf"));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "out" / "plan.dxf"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "out" / "lot" / "plan.dxf"));
}

// The output never replaces the file being read, by its own name or through
// a link to it.
TEST(SourceAndOutput, NoCommandWritesOverItsSource) {
  Folder dir;
  const std::string lot = dir.file("lot.dxf");
  std::filesystem::copy_file(std::string(QUORVEL_CLI_DATA) + "/square_feet.map", lot);
  const std::string before = bytesOf(lot);
  std::filesystem::create_symlink(lot, dir.file("link.png"));
  std::filesystem::create_symlink(lot, dir.file("link.pdf"));
  const std::string deed = dir.file("deed.txt");
  const std::string text = "Thence North 45 degrees East 100 feet to the point of beginning.\n";
  std::ofstream(deed) << text;
  const struct {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{"export", lot, "-o", lot}, lot},
      {{"plot", lot, "-o", dir.file("link.png")}, dir.file("link.png")},
      {{"print", lot, "-o", dir.file("link.pdf")}, dir.file("link.pdf")},
      {{"listing", lot, "-o", dir.file("link.pdf")}, dir.file("link.pdf")},
      {{"import-text", deed, "-o", deed}, deed},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.rc, 2) << c.args[0];
    EXPECT_EQ(r.err, "quorvel-cli: cannot write '" + c.output + "': it is the file being read\n") << c.args[0];
  }
  EXPECT_EQ(bytesOf(lot), before);
  EXPECT_EQ(bytesOf(deed), text);

  // A write that fails says which file and why.
  const Outcome failed = run({"import-text", deed, "-o", dir.file("no/such/folder/lot.map")});
  EXPECT_EQ(failed.rc, 2);
  EXPECT_EQ(failed.err,
            "quorvel-cli: cannot write '" + dir.file("no/such/folder/lot.map") + "': No such file or directory\n");
}

// Another user links a name in a shared folder to this user's file: every
// writer of the tool refuses to write through the link, names it, and
// leaves the file alone.
TEST(SharedFolder, NoWriterFollowsALinkAnotherUserPlanted) {
  const struct {
    const char* label;
    std::vector<std::string> args;  // the output name follows
    int rc;
  } cases[] = {
      {"export DXF", {"export", "--demo", "3", "-o"}, 2}, {"export SVG", {"export", "--demo", "3", "-o"}, 2},
      {"plot", {"plot", "--demo", "3", "-o"}, 2},         {"print", {"print", "--demo", "3", "-o"}, 2},
      {"listing", {"listing", "--demo", "3", "-o"}, 2},   {"import-text", {"import-text", "DEED", "-o"}, 2},
  };
  const char* extension[] = {".dxf", ".svg", ".png", ".pdf", ".pdf", ".map"};
  int k = 0;
  for (const auto& c : cases) {
    Folder dir;
    const std::string notes = dir.file("notes.txt");
    std::ofstream(notes) << "my notes";
    const std::string shared = dir.file("shared");
    test::makeSharedFolder(shared);
    const std::string link = shared + "/plan" + extension[k++];
    std::filesystem::create_symlink(notes, link);
    if (!test::giveToOtherUser(link)) GTEST_SKIP() << test::kNeedsSecondUser;
    std::vector<std::string> args = c.args;
    std::ofstream(dir.file("deed.txt")) << "Thence North 45 degrees East 100 feet to the point of beginning.\n";
    std::replace(args.begin(), args.end(), std::string("DEED"), dir.file("deed.txt"));
    args.push_back(link);
    const Outcome r = run(args);
    EXPECT_EQ(r.rc, c.rc) << c.label;
    EXPECT_NE(r.err.find("cannot write '" + link + "': the symbolic link '" + link +
                         "' belongs to another user of the shared folder '" + shared + "' and is not followed"),
              std::string::npos)
        << c.label << ": " << r.err;
    std::ifstream in(notes);
    std::string left;
    std::getline(in, left);
    EXPECT_EQ(left, "my notes") << c.label;
  }
}

}  // namespace
}  // namespace quorvel::cli
