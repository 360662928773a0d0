#include "shell/Features.h"

#include <map>

namespace nalogar {

namespace {

std::map<Feature, FeatureOpener>& Openers() {
  static std::map<Feature, FeatureOpener> openers;
  return openers;
}

std::map<QString, FeatureOpener>& FormOpeners() {
  static std::map<QString, FeatureOpener> openers;
  return openers;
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

void RegisterFormWindow(const QString& form, FeatureOpener opener) {
  if (opener)
    FormOpeners()[form] = std::move(opener);
  else
    FormOpeners().erase(form);
}

bool HasFormWindow(const QString& form) { return FormOpeners().count(form) > 0; }

void OpenFormWindow(const QString& form, QWidget* parent) {
  const auto it = FormOpeners().find(form);
  if (it != FormOpeners().end()) it->second(parent);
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
