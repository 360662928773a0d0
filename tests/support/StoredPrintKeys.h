#pragma once

#include "platform/settings/SettingsStore.h"

// The print settings' keys as users' settings stores hold them, written out
// by hand: the program makes them from its table of forms, and a test that
// reads or writes them through these sees whether a stored key changed.
namespace nalogar::keys {

namespace qr1 {
inline constexpr IntKey ZamikLevo{"Qr1\\ZamikLevo", 0};
inline constexpr IntKey ZamikGor{"Qr1\\ZamikGor", 0};
inline constexpr IntKey ZamikQRLevo{"Qr1\\ZamikQRLevo", 0};
inline constexpr IntKey ZamikQRGor{"Qr1\\ZamikQRGor", 0};
inline constexpr BoolKey Predogled{"Qr1\\Predogled", true};
inline constexpr IntKey RobZgoraj{"Qr1\\RobZgoraj", 40};
inline constexpr IntKey RobSpodaj{"Qr1\\RobSpodaj", 40};
inline constexpr IntKey RobLevo{"Qr1\\RobLevo", 40};
inline constexpr IntKey RobDesno{"Qr1\\RobDesno", 40};
inline constexpr BoolKey RobSivo{"Qr1\\RobSivo", false};
inline constexpr IntKey PlacnikLevo{"Qr1\\PlacnikLevo", 0};
inline constexpr IntKey PlacnikGor{"Qr1\\PlacnikGor", 0};
}  // namespace qr1

namespace qr3 {
inline constexpr IntKey ZamikLevo{"Qr3\\ZamikLevo", 0};
inline constexpr IntKey ZamikGor{"Qr3\\ZamikGor", 0};
inline constexpr IntKey ZamikQRLevo{"Qr3\\ZamikQRLevo", 0};
inline constexpr IntKey ZamikQRGor{"Qr3\\ZamikQRGor", 0};
inline constexpr IntKey ZamikLevo1{"Qr3\\ZamikLevo1", 0};
inline constexpr IntKey ZamikGor1{"Qr3\\ZamikGor1", 0};
inline constexpr IntKey ZamikLevo2{"Qr3\\ZamikLevo2", 0};
inline constexpr IntKey ZamikGor2{"Qr3\\ZamikGor2", 0};
inline constexpr IntKey ZamikLevo3{"Qr3\\ZamikLevo3", 0};
inline constexpr IntKey ZamikGor3{"Qr3\\ZamikGor3", 0};
inline constexpr BoolKey Predogled{"Qr3\\Predogled", true};
}  // namespace qr3

// The three OCR forms keep the same keys under their own sections.
struct OcrKeys {
  IntKey ZamikLevo;
  IntKey ZamikGor;
  BoolKey Predogled;
  BoolKey TiskajOCR;
};
inline constexpr OcrKeys ocr1{{"Ocr1\\ZamikLevo", 0},
                              {"Ocr1\\ZamikGor", 0},
                              {"Ocr1\\Predogled", true},
                              {"Ocr1\\TiskajOCR", true}};
inline constexpr OcrKeys ocr2{{"Ocr2\\ZamikLevo", 0},
                              {"Ocr2\\ZamikGor", 0},
                              {"Ocr2\\Predogled", true},
                              {"Ocr2\\TiskajOCR", true}};
inline constexpr OcrKeys ocr3{{"Ocr3\\ZamikLevo", 0},
                              {"Ocr3\\ZamikGor", 0},
                              {"Ocr3\\Predogled", true},
                              {"Ocr3\\TiskajOCR", true}};

}  // namespace nalogar::keys
