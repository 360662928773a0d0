#pragma once

#include <functional>

class QWidget;

namespace nalogar {

// The windows the main window opens. The shell knows only these names; the
// feature folders register how each one is opened (see app/main.cpp), so the
// layers keep pointing one way.
enum class Feature {
  Qr1,
  Qr3,
  Ocr1Top,
  Ocr1Bottom,
  Ocr2,
  Ocr3,
  Payers,
  Accounts,
  Batch,
  Updater,  // the update window, starting the download at once
  MessageToMaker,
  AboutCard,
};

using FeatureOpener = std::function<void(QWidget* parent)>;

// An empty opener removes the feature again.
void RegisterFeature(Feature feature, FeatureOpener opener);
bool HasFeature(Feature feature);
// Opens the feature's window modally; does nothing for an unregistered one.
void OpenFeature(Feature feature, QWidget* parent);

// Asks the update server whether a newer version is offered (no window shown).
// Unregistered, the check reports no newer version; an empty check unregisters.
using NewVersionCheck = std::function<bool(QWidget* parent)>;
void RegisterNewVersionCheck(NewVersionCheck check);
bool HasNewVersionCheck();
bool CheckForNewVersion(QWidget* parent);

}  // namespace nalogar
