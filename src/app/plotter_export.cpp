// File > Export...: the map of the table as a DXF drawing, an SVG picture,
// GeoJSON or KML. The file dialog's filter chooses the format; GeoJSON and
// KML ask where the point of beginning lies on the earth. The folder, the
// format and the position are remembered for the next time.
#include <cstdlib>
#include <filesystem>

#include "app/plotter.h"
#include "export/export_file.h"
#include "export/export_format.h"
#include "export/figure_check.h"
#include "export/geo_placement.h"
#include "export/picture_export.h"
#include "io/cp1252_text.h"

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

void Plotter::mnuExport() {
  if (!ports_.files) return notAvailable();
  // The map of the table as it stands, typing in the current row included.
  entryRows_->validateCurrentRow();
  redraw();
  const GroundTraverse* ground = driver_.ground();
  if (!ground) return;  // the redraw has said why

  int filter = 1;
  if (const auto remembered = userSettings().value(kExportFormatKey)) {
    const int n = std::atoi(remembered->c_str());
    if (n >= 1 && n <= kFilterCount) filter = n;
  }
  std::string folder = userSettings().value(kExportFolderKey).value_or("");
  const std::string document = documents_->fileName();
  if (folder.empty() && !document.empty()) folder = std::filesystem::path(document).parent_path().string();
  if (folder.empty()) folder = documents_->places().documentsDir;
  std::string name = document.empty() ? std::string("plat") : std::filesystem::path(document).stem().string();
  name += extensionOf(kFilterFormats[filter - 1]);

  int chosenFilter = filter;
  FileDialogRequest request{kExportFilter, filter, folder, folder.empty() ? name : folder + "/" + name};
  request.chosenFilter = &chosenFilter;
  request.title = kExportTitle;
  const std::optional<std::string> chosen = ports_.files->saveFileName(request);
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
  userSettings().setValue(kExportFormatKey, std::to_string(chosenFilter));
  userSettings().setValue(kExportFolderKey, std::filesystem::path(path).parent_path().string());

  std::error_code ec;
  if (std::filesystem::exists(path, ec) &&
      ports_.dialogs.messageBox(kOverwriteQuestion, Buttons::YesNo, Icon::Critical) != Answer::Yes)
    return;

  std::optional<GeoPlacement> placement;
  if (needsPosition(format)) {
    const std::string answer = ports_.dialogs.inputBox(kExportPositionPrompt, kExportPositionTitle,
                                                       userSettings().value(kExportPositionKey).value_or(""));
    if (answer.empty()) return;  // cancelled
    userSettings().setValue(kExportPositionKey, answer);
    try {
      placement = parsePositionText(answer);
    } catch (const ExportError& e) {
      ports_.dialogs.messageBox(e.what(), Buttons::OK, Icon::Exclamation);
      return;
    }
  }

  std::optional<GridFactors> factors;
  try {
    if (format == ExportFormat::Svg) {
      if (!ports_.pictures) return notAvailable();
      writeMapPicture(*ports_.pictures, table_,
                      PictureSettings{driver_.scaleText(), driver_.unit(), driver_.scaleSettings()}, path);
    } else {
      factors = writeExport(format, *ground, driver_.courseList(), driver_.unit(), placement, path);
    }
  } catch (const ExportError& e) {
    ports_.dialogs.messageBox(std::string(kExportFailed) + utf8ToCp1252(e.what()) + ".", Buttons::OK,
                              Icon::Exclamation);
    return;
  }
  // The factors the placement used, said where the result goes.
  ports_.view.setAcresbox("Exported to " + utf8ToCp1252(path) +
                          (factors ? " (" + gridFactorsText(*factors) + ")" : ""));
  // Written as the figure stands; what crosses is said.
  const std::vector<std::string> crossings = crossingWarnings(*ground, driver_.courseList());
  if (!crossings.empty()) {
    std::string text = kCrossingWarning;
    for (const std::string& w : crossings) text += "\r\n" + w;
    ports_.dialogs.messageBox(text, Buttons::OK, Icon::Exclamation);
  }
}

}  // namespace quorvel
