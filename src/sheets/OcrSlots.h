#pragma once

#include <array>
#include <vector>

#include "sheets/LayoutRows.h"

// What the OCR layouts share beyond the faces of every form: the OCR line's
// face and its five boxes, and the order of a slot's rows.
namespace nalogar::ocr {

inline const report::FontSpec kOcrA{QStringLiteral("OCR_A BT"), 11, false};

// The left and right edge of a box of the OCR line, in millimetres from the
// sheet's left edge.
struct Edges {
  rows::PerPart<double> left, right;
};

// The OCR line of every slot: five boxes 5.0 mm high on one top line,
// right-aligned in OCR-A and off until an SI12 reference asks for them,
// with the reference, the account, the amount, the bank and the closing
// "56m", whose box is as wide as its text and keeps its right edge. Their
// names are the slot's stem and the box's: "lOCR1ref", "lOCR1racun",
// "lOCR1znesek", "lOCR1banka" and "lOCR1".
std::vector<rows::Row> OcrLine(rows::PartNames stems, rows::PerPart<double> top,
                               const std::array<Edges, 5>& edges);

// An OCR sheet's rows, as each slot draws them: the form's boxes, then its
// OCR line, then the maker's web address at its foot.
std::vector<rows::Row> SlotRows(std::vector<rows::Row> boxes, const std::vector<rows::Row>& line,
                                const rows::Row& web);

}  // namespace nalogar::ocr
