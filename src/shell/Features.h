#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace nalogar {

struct SheetForm;

// The windows the main window opens. The shell knows only these names; the
// feature folders register how each one is opened (see app/main.cpp), so the
// layers keep pointing one way.
enum class Feature {
  Payers,
  Accounts,
  Batch,
  PrintHistory,  // "Zgodovina tiskanja"
  Updater,       // the update window, starting the download at once
  MessageToMaker,
  AboutCard,
};

using FeatureOpener = std::function<void(QWidget* parent)>;

// An empty opener removes the feature again.
void RegisterFeature(Feature feature, FeatureOpener opener);
bool HasFeature(Feature feature);
// Opens the feature's window modally; does nothing for an unregistered one.
void OpenFeature(Feature feature, QWidget* parent);

// The entry window of a printed form: the forms folder registers how one is
// opened for any form of the table of forms (each entry says how its window
// looks). An empty opener removes it again.
using FormWindowOpener = std::function<void(const SheetForm& form, QWidget* parent)>;
void RegisterFormWindows(FormWindowOpener opener);
bool HasFormWindows();
// Opens the form's window modally; does nothing while none is registered.
void OpenFormWindow(const SheetForm& form, QWidget* parent);

// What the update server said about the latest version.
struct VersionAnswer {
  enum class Kind { Newer, Current, Failed };
  Kind kind = Kind::Current;
  QString failure;  // after a failed check: the whole message to show
};
using VersionAnswerHandler = std::function<void(const VersionAnswer&)>;

// Asks the update server whether a newer version is offered (no window
// shown). The check runs in the background; `done` gets the answer later on
// the window thread, unless `context` is gone by then. Unregistered, the
// check answers at once that the version is current; an empty check
// unregisters.
using NewVersionCheck = std::function<void(QObject* context, VersionAnswerHandler done)>;
void RegisterNewVersionCheck(NewVersionCheck check);
bool HasNewVersionCheck();
void CheckForNewVersion(QObject* context, VersionAnswerHandler done);

}  // namespace nalogar
