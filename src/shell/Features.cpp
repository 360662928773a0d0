#include "shell/Features.h"

#include <map>
#include <utility>

namespace nalogar {

namespace {

std::map<Feature, FeatureOpener>& Openers() {
  static std::map<Feature, FeatureOpener> openers;
  return openers;
}

FormWindowOpener& FormOpener() {
  static FormWindowOpener opener;
  return opener;
}

NewVersionCheck& VersionCheck() {
  static NewVersionCheck check;
  return check;
}

}  // namespace

void RegisterFeature(Feature feature, FeatureOpener opener) {
  if (opener)
    Openers()[feature] = std::move(opener);
  else
    Openers().erase(feature);
}

bool HasFeature(Feature feature) { return Openers().count(feature) > 0; }

void OpenFeature(Feature feature, QWidget* parent) {
  const auto it = Openers().find(feature);
  if (it != Openers().end()) it->second(parent);
}

void RegisterFormWindows(FormWindowOpener opener) { FormOpener() = std::move(opener); }

bool HasFormWindows() { return static_cast<bool>(FormOpener()); }

void OpenFormWindow(const SheetForm& form, QWidget* parent) {
  if (FormOpener()) FormOpener()(form, parent);
}

void RegisterNewVersionCheck(NewVersionCheck check) { VersionCheck() = std::move(check); }

bool HasNewVersionCheck() { return static_cast<bool>(VersionCheck()); }

void CheckForNewVersion(QObject* context, VersionAnswerHandler done) {
  if (VersionCheck()) {
    VersionCheck()(context, std::move(done));
  } else {
    done(VersionAnswer{});
  }
}

}  // namespace nalogar
