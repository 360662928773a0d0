#include "updates/Vizitka.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/Version.h"
#include "platform/settings/MakerAddresses.h"
#include "shell/WebPage.h"
#include "updates/Pictures.h"

namespace nalogar {

TAVizitka::TAVizitka(QWidget* parent) : QDialog(parent) {
  setObjectName("AVizitka");
  setWindowTitle("Vizitka");

  img = new QLabel;
  img->setObjectName("img");
  img->setPixmap(DrawEmblem(128));
  img->setFixedSize(128, 128);

  l1 = new QLabel("Nalogar");
  l1->setObjectName("l1");
  l1->setAlignment(Qt::AlignCenter);
  QFont title("Segoe UI", 24, QFont::Bold);
  l1->setFont(title);
  l1->setStyleSheet("color: black");

  lVerzija = new QLabel(kVersionText);
  lVerzija->setObjectName("lVerzija");
  lVerzija->setAlignment(Qt::AlignCenter);
  QFont version = lVerzija->font();
  version.setPointSizeF(version.pointSizeF() * 1.3);
  lVerzija->setFont(version);

  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  Image1->setPixmap(DrawMakerLogo(150, 44));
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setToolTip(ReadMakerAddresses().webSite);
  Image1->installEventFilter(this);

  bbOk = new QPushButton("V redu");
  bbOk->setObjectName("bbOk");
  bbOk->setDefault(true);  // Enter; Esc closes every dialog
  connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(img, 0, 0, 2, 1);
  layout->addWidget(l1, 0, 1, Qt::AlignBottom | Qt::AlignHCenter);
  layout->addWidget(lVerzija, 1, 1, Qt::AlignTop | Qt::AlignHCenter);
  layout->addWidget(Image1, 2, 0, Qt::AlignBottom | Qt::AlignLeft);
  layout->addWidget(bbOk, 2, 1, Qt::AlignBottom | Qt::AlignRight);
  layout->setColumnStretch(1, 1);
  layout->setRowMinimumHeight(2, 60);
  setFixedSize(380, 230);
}

bool TAVizitka::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    OpenWebPage(ReadMakerAddresses().webSite);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace nalogar
