#include "updates/UpdatesFeatures.h"

#include <QTimer>

#include "shell/Features.h"
#include "updates/Sporocilo.h"
#include "updates/Updater.h"
#include "updates/Vizitka.h"

namespace nalogar {

void RegisterUpdatesFeatures() {
  RegisterFeature(Feature::Updater, [](QWidget* parent) {
    TAUpdater window(parent);
    window.Timer->start();
    window.exec();
  });
  RegisterFeature(Feature::MessageToMaker, [](QWidget* parent) {
    TASporocilo window(parent);
    window.exec();
  });
  RegisterFeature(Feature::AboutCard, [](QWidget* parent) {
    TAVizitka window(parent);
    window.exec();
  });
  RegisterNewVersionCheck([](QObject* context, VersionAnswerHandler done) {
    AskLatestVersion(context, {}, std::move(done));
  });
}

}  // namespace nalogar
