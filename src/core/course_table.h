// The course table: the program's document.
//
// 202 rows (0..201) of ten text fields, in the order a deed states a call:
// NS, Deg, Min, Sec, EW, Distance, Chord, Radius, LR, Tag (numbered 1..10).
// Cells hold text exactly as it was typed (single-byte Windows-1252); an empty
// cell and "" are the same thing. Beside the rows the table keeps RowExtent,
// the row index up to which the rest of the program walks it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvel {

enum Field : int {
  NS = 1,
  Deg = 2,
  Min = 3,
  Sec = 4,
  EW = 5,
  Distance = 6,
  Chord = 7,
  Radius = 8,
  LR = 9,
  Tag = 10,
};

// The name of field k as the header label above its column shows it ("NS",
// "Deg", ... "Tag"); "" outside 1..10.
std::string columnCaption(int k);

inline constexpr int kTableRows = 202;  // rows 0..201
inline constexpr int kFieldCount = 10;  // fields 1..10
inline constexpr int kLastRow = kTableRows - 1;

struct CourseRow {
  std::array<std::string, kFieldCount> fields;

  // Field k (1..10); "" for any other k. Inline: the row pass reads fields of
  // every row on every redraw.
  const std::string& field(int k) const {
    return k >= 1 && k <= kFieldCount ? fields[static_cast<size_t>(k - 1)] : noText();
  }
  void setField(int k, std::string text);
  bool empty() const;  // every field is "" (a field of blanks is not empty)
  bool operator==(const CourseRow& other) const { return fields == other.fields; }

 private:
  static const std::string& noText();
};

class CourseTable {
 public:
  CourseTable() = default;

  // Cell (row 0..201, field 1..10); reading outside the grid gives "", writing
  // outside it does nothing.
  const std::string& cell(int row, int field) const;
  void setCell(int row, int field, std::string text);

  const CourseRow& row(int r) const;  // an empty row outside 0..201
  void setRow(int r, const CourseRow& row);
  void clearRow(int r);
  void clear();  // every cell empty; RowExtent is left as it is

  int16_t rowExtent() const { return rowExtent_; }
  void setRowExtent(int16_t value) { rowExtent_ = value; }

  // RowExtent = 10, or r + 1 for the highest row r >= 4 holding any text.
  void getHighest();
  // Removes row p; rows below move up, row 201 keeps its contents.
  void deleteRow(int p);
  // Opens an empty row at p; rows p..199 move down, the old row 200 is lost,
  // row 201 is untouched; RowExtent grows by one.
  void insertRow(int p);

  // Counts every change of a cell's text, so a caller can tell whether the
  // table changed since it last looked.
  uint64_t revision() const { return revision_; }

 private:
  std::array<CourseRow, kTableRows> rows_{};
  int16_t rowExtent_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace quorvel
