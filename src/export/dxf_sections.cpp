#include "export/dxf_sections.h"

#include "export/dxf_buffer.h"

namespace quorvel {

namespace {

// $INSUNITS codes.
int insUnits(Unit unit) {
  switch (unit) {
    case Unit::Feet:
      return 2;
    case Unit::Meters:
      return 6;
    case Unit::Other:
      break;
  }
  return 0;
}

}  // namespace

std::string dxfText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\xB0')
      out += "%%d";
    else if (static_cast<unsigned char>(c) < 0x80)
      out += c;
    else
      out += '?';
  }
  return out;
}

DL_Attributes dxfOn(const std::string& layer) { return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0); }

void writeDxfHeader(DL_Dxf& dxf, DL_WriterA& dw, Unit unit, const DxfExtent& extent, double textHeight) {
  dxf.writeHeader(dw);
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_1252");
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, insUnits(unit));
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, unit == Unit::Meters ? 1 : 0);
  dw.dxfString(9, "$EXTMIN");
  dw.dxfReal(10, extent.minEast);
  dw.dxfReal(20, extent.minNorth);
  dw.dxfReal(30, 0.0);
  dw.dxfString(9, "$EXTMAX");
  dw.dxfReal(10, extent.maxEast);
  dw.dxfReal(20, extent.maxNorth);
  dw.dxfReal(30, 0.0);
  dw.dxfString(9, "$TEXTSIZE");
  dw.dxfReal(40, textHeight);
  dw.sectionEnd();
}

void writeDxfTables(DL_Dxf& dxf, DL_WriterA& dw, double textHeight, const std::vector<DxfLayer>& layers) {
  dw.sectionTables();
  dxf.writeVPort(dw);

  // The dash: a text height on, half of one off.
  double dashes[2] = {textHeight, -textHeight / 2.0};
  dw.tableLinetypes(4);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData(kDxfDashed, "Dashed __ __ __", 0, 2, 1.5 * textHeight, dashes));
  dw.tableEnd();

  dw.tableLayers(static_cast<int>(layers.size()) + 1);
  dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
  for (const DxfLayer& l : layers)
    dxf.writeLayer(dw, DL_LayerData(l.name, 0), DL_Attributes("", l.colour, 100, l.linetype, 1.0));
  dw.tableEnd();

  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, textHeight, "txt", ""));
  dw.tableEnd();

  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, textHeight, textHeight / 2, textHeight / 2, textHeight / 2, textHeight);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
}

void writeDxfBlocks(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionBlocks();
  dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(dw, "*Model_Space");
  dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(dw, "*Paper_Space");
  dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(dw, "*Paper_Space0");
  dw.sectionEnd();
}

std::string dxfDrawingBytes(const std::function<void(DL_Dxf&, DL_WriterA&)>& draw) {
  // Made in memory, as the plat's drawing is (export/dxf_buffer.h), its
  // reals without binary noise.
  DL_Dxf dxf;
  DxfBuffer dw(kDxfVersion, DxfBuffer::Reals::Shortest);
  draw(dxf, dw);
  dxf.writeObjects(dw);
  dxf.writeObjectsEnd(dw);
  dw.dxfEOF();
  return dw.bytes();
}

}  // namespace quorvel
