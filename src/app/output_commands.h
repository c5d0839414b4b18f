// The output commands of the File menu: the print options, the map and data
// printouts, the calls and the map bitmap on the clipboard, and Export (the
// map as DXF, SVG, GeoJSON or KML).
#pragma once

#include "app/command_table.h"

namespace quorvel {

// The export's texts.
inline constexpr const char* kExportPositionTitle = "Position on the earth";
inline constexpr const char* kExportPositionPrompt =
    "Where does the point of beginning lie?\r\n"
    "Its longitude and latitude in degrees (WGS 84), for example  -78.6382, 35.7796\r\n"
    "or the EPSG code of a projected system with its northing and easting, for example  EPSG:2264 735000, 2105000\r\n"
    "Add  rotate DEG  to turn the deed's basis of bearings onto true north,  elevation HEIGHT  for the ground's "
    "height above the ellipsoid,  survey-feet  when its feet are US survey feet; after a system,  ground  lays "
    "the distances down as grid distances and  grid-bearings  takes the bearings as grid bearings.";
inline constexpr const char* kExportFailed = "The export could not be made: ";
inline constexpr const char* kExportTitle = "Export";

class PlotterParts;

class OutputCommands {
 public:
  explicit OutputCommands(PlotterParts& parts) : parts_(parts) {}

  void addTo(CommandTable& table);

 private:
  void printOptions();
  void printMap();
  void printData();
  void copyData();
  void copyMap();
  // The map of the table as it stands, the format chosen by the file
  // dialog's filter; GeoJSON and KML ask where the point of beginning lies
  // on the earth. The folder, the format and the position are remembered
  // for the next time.
  void exportMap();

  PlotterParts& parts_;
};

}  // namespace quorvel
