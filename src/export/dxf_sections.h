// The parts every DXF drawing of the program shares (AutoCAD 2000 format,
// written with dxflib): the header naming the unit and the extent, the
// tables with the drawing's layers, the blocks, and the texts as DXF takes
// them. The plat (dxf_export.h) and the sheet (sheet_export.h) each add
// their own entities.
#pragma once

#include <dl_dxf.h>

#include <functional>
#include <string>
#include <vector>

#include "core/units.h"

namespace quorvel {

// The linetype of the dashed layers.
inline constexpr char kDxfDashed[] = "DASHED";

struct DxfLayer {
  std::string name;
  int colour = 7;  // an AutoCAD colour index
  const char* linetype = "CONTINUOUS";
};

struct DxfExtent {
  double minEast = 0, minNorth = 0, maxEast = 0, maxNorth = 0;
};

// $INSUNITS, $MEASUREMENT, the extent and the text size.
void writeDxfHeader(DL_Dxf& dxf, DL_WriterA& dw, Unit unit, const DxfExtent& extent, double textHeight);
// The tables: the linetypes (DASHED dashes of a text height), layer "0" and
// the given layers, the text style, view, UCS, application and dimension
// style.
void writeDxfTables(DL_Dxf& dxf, DL_WriterA& dw, double textHeight, const std::vector<DxfLayer>& layers);
void writeDxfBlocks(DL_Dxf& dxf, DL_WriterA& dw);

// A text as DXF writes it: the degree sign as its control code, the rest
// plain ASCII (anything else "?").
std::string dxfText(const std::string& text);

// The attributes of an entity on `layer`, its colour and linetype the
// layer's.
DL_Attributes dxfOn(const std::string& layer);

// The bytes of a whole drawing: header, tables and blocks as `draw` writes
// them and its entities, then the objects and the end of the file.
std::string dxfDrawingBytes(const std::function<void(DL_Dxf&, DL_WriterA&)>& draw);

}  // namespace quorvel
