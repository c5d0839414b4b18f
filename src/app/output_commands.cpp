#include "app/output_commands.h"

#include <cstdlib>
#include <filesystem>

#include "app/plotter_parts.h"
#include "export/export_file.h"
#include "export/export_format.h"
#include "export/figure_check.h"
#include "export/geo_placement.h"
#include "export/picture_export.h"
#include "io/cp1252_text.h"
#include "output/course_text.h"
#include "output/data_printout.h"
#include "output/map_bitmap.h"
#include "output/map_printout.h"

namespace quorvel {

namespace {

constexpr char kExportFormatKey[] = "export/format";
constexpr char kExportFolderKey[] = "export/folder";
constexpr char kExportPositionKey[] = "export/position";

// The dialog's filter, in the order of kFilterFormats.
constexpr char kExportFilter[] =
    "DXF drawing (*.dxf)|*.dxf|SVG picture (*.svg)|*.svg|GeoJSON (*.geojson)|*.geojson|KML (*.kml)|*.kml";
constexpr ExportFormat kFilterFormats[] = {ExportFormat::Dxf, ExportFormat::Svg, ExportFormat::GeoJson,
                                           ExportFormat::Kml};
constexpr int kFilterCount = 4;

std::string withExtension(const std::string& path, ExportFormat f) {
  const std::optional<ExportFormat> named = formatFromPath(path);
  return named == f ? path : path + extensionOf(f);
}

}  // namespace

void OutputCommands::addTo(CommandTable& table) {
  table.add(entry::mnuExport, [this] { exportMap(); });
  table.add(entry::mnuPrintOptions, [this] { printOptions(); });
  table.add(entry::Fileprint, [this] { printMap(); });
  table.add(entry::Fileprintdata, [this] { printData(); });
  table.add(entry::Fileprinttext, [this] { copyData(); });
  table.add(entry::filemakebmp, [this] { copyMap(); });
}

void OutputCommands::printOptions() {
  if (!parts_.ports.printing) return parts_.notAvailable();
  parts_.ports.printing->showPrintOptions(parts_.driver.printOptions());
}

void OutputCommands::printMap() {
  if (!parts_.ports.printing) return parts_.notAvailable();
  quorvel::filePrint(*parts_.ports.printing, parts_.ports.dialogs, parts_.driver, parts_.table,
                     MapPrintSource{parts_.ports.view.headerText(), ""});
  // The print pass drew on the printer and left the map box blank: the box
  // shows the map again, as it was.
  parts_.driver.repaint();
  parts_.ports.view.mapChanged();
}

void OutputCommands::printData() {
  if (!parts_.ports.printing) return parts_.notAvailable();
  quorvel::filePrintData(*parts_.ports.printing, parts_.ports.dialogs, parts_.table, parts_.ports.view.headerText());
}

void OutputCommands::copyData() {
  quorvel::filePrintText(parts_.table, parts_.driver.courseList(), parts_.ports.clipboard);
}

void OutputCommands::copyMap() {
  if (!parts_.ports.mapBox) return parts_.notAvailable();
  // The copy is of the whole map, however the box is zoomed; the view comes
  // back afterwards.
  const MapView view = parts_.driver.view();
  parts_.driver.view().fit();
  parts_.ports.dialogs.show(quorvel::fileMakeBmp(parts_.driver, *parts_.ports.mapBox, parts_.ports.clipboard));
  if (!view.fitted()) {
    parts_.driver.view() = view;
    parts_.driver.repaint();
  }
  parts_.ports.view.mapChanged();
}

void OutputCommands::exportMap() {
  if (!parts_.ports.files) return parts_.notAvailable();
  // The map of the table as it stands, typing in the current row included.
  parts_.rows.validateCurrentRow();
  parts_.redraw();
  const GroundTraverse* ground = parts_.driver.ground();
  if (!ground) return;  // the redraw has said why

  int filter = 1;
  if (const auto remembered = parts_.userSettings().value(kExportFormatKey)) {
    const int n = std::atoi(remembered->c_str());
    if (n >= 1 && n <= kFilterCount) filter = n;
  }
  std::string folder = parts_.userSettings().value(kExportFolderKey).value_or("");
  const std::string document = parts_.documents->fileName();
  if (folder.empty() && !document.empty()) folder = std::filesystem::path(document).parent_path().string();
  if (folder.empty()) folder = parts_.documents->places().documentsDir;
  std::string name = document.empty() ? std::string("plat") : std::filesystem::path(document).stem().string();
  name += extensionOf(kFilterFormats[filter - 1]);

  int chosenFilter = filter;
  FileDialogRequest request{kExportFilter, filter, folder, folder.empty() ? name : folder + "/" + name};
  request.chosenFilter = &chosenFilter;
  request.title = kExportTitle;
  const std::optional<std::string> chosen = parts_.ports.files->saveFileName(request);
  if (!chosen || chosen->empty()) return;
  if (chosenFilter < 1 || chosenFilter > kFilterCount) chosenFilter = filter;
  // A name typed with an extension of its own says which format is meant,
  // whatever filter the dialog was left at; a name without one gets the
  // filter's.
  if (const std::optional<ExportFormat> typed = formatFromPath(*chosen)) {
    for (int i = 0; i < kFilterCount; ++i) {
      if (kFilterFormats[i] == *typed) chosenFilter = i + 1;
    }
  }
  const ExportFormat format = kFilterFormats[chosenFilter - 1];
  const std::string path = withExtension(*chosen, format);
  parts_.userSettings().setValue(kExportFormatKey, std::to_string(chosenFilter));
  parts_.userSettings().setValue(kExportFolderKey, std::filesystem::path(path).parent_path().string());

  std::error_code ec;
  if (std::filesystem::exists(path, ec) &&
      parts_.ports.dialogs.messageBox(kOverwriteQuestion, Buttons::YesNo, Icon::Critical) != Answer::Yes)
    return;

  std::optional<GeoPlacement> placement;
  if (needsPosition(format)) {
    const std::string answer = parts_.ports.dialogs.inputBox(
        kExportPositionPrompt, kExportPositionTitle, parts_.userSettings().value(kExportPositionKey).value_or(""));
    if (answer.empty()) return;  // cancelled
    parts_.userSettings().setValue(kExportPositionKey, answer);
    try {
      placement = parsePositionText(answer);
    } catch (const ExportError& e) {
      parts_.ports.dialogs.messageBox(e.what(), Buttons::OK, Icon::Exclamation);
      return;
    }
  }

  std::optional<GridFactors> factors;
  try {
    if (format == ExportFormat::Svg) {
      if (!parts_.ports.pictures) return parts_.notAvailable();
      writeMapPicture(
          *parts_.ports.pictures, parts_.table,
          PictureSettings{parts_.driver.scale().scaleText, parts_.driver.scale().unit, parts_.driver.scale().settings},
          path);
    } else {
      factors = writeExport(format, *ground, parts_.driver.courseList(), parts_.driver.scale().unit, placement, path);
    }
  } catch (const ExportError& e) {
    parts_.ports.dialogs.messageBox(std::string(kExportFailed) + utf8ToCp1252(e.what()) + ".", Buttons::OK,
                                    Icon::Exclamation);
    return;
  }
  // The factors the placement used, said where the result goes.
  parts_.ports.view.setAcresbox("Exported to " + utf8ToCp1252(path) +
                                (factors ? " (" + gridFactorsText(*factors) + ")" : ""));
  // Written as the figure stands; what crosses is said.
  const std::vector<std::string> crossings = crossingWarnings(*ground, parts_.driver.courseList());
  if (!crossings.empty()) {
    std::string text = kCrossingWarning;
    for (const std::string& w : crossings) text += "\r\n" + w;
    parts_.ports.dialogs.messageBox(text, Buttons::OK, Icon::Exclamation);
  }
}

}  // namespace quorvel
