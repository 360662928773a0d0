#include "registers/Racuni.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "registers/NovRacun.h"
#include "registers/RegisterStore.h"
#include "registers/RegisterWindowParts.h"
#include "shell/MsgDlg.h"

namespace nalogar {

namespace {

QList<EntryTableModel<AccountEntry>::Column> AccountColumns() {
  return {
      {"IBAN", [](const AccountEntry& a) { return a.iban; }},
      {"Naziv", [](const AccountEntry& a) { return a.naziv; }},
      {"Naslov", [](const AccountEntry& a) { return a.naslov; }},
      {"Kraj", [](const AccountEntry& a) { return a.kraj; }},
  };
}

}  // namespace

TARacuni::TARacuni(QWidget* parent)
    : QDialog(parent),
      m_list(this, "gridRacuni", AccountColumns(),
             {LoadAccounts, InsertAccount, UpdateAccount, DeleteAccount, DeleteAllAccounts},
             RunEntryDialog<TANovRacun, AccountEntry>) {
  setObjectName("ARacuni");
  setWindowTitle(QStringLiteral(u"Moji računi"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list.grid(), 1);
  layout->addWidget(BuildButtons());
  connect(m_list.grid(), &QTableView::doubleClicked, this, [this] {
    if (m_izbira) accept();
  });
  PickOnEnter(this, m_list.grid(), [this] { return m_izbira; });

  ReloadList();
  m_list.ResizeColumns({130, 220, 200, 160});
  m_list.grid()->horizontalHeader()->setStretchLastSection(true);
  setFixedSize(760, 380);
}

QWidget* TARacuni::BuildButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* dodaj = MakeButton(bar, "sbDodaj", QStringLiteral(u"Dodaj račun"));
  auto* uredi = MakeButton(bar, "sbUredi", QStringLiteral(u"Uredi račun"));
  auto* zbrisi =
      MakeIconButton(bar, "sbZbrisi", QStyle::SP_TrashIcon, QStringLiteral(u"Zbriši račun"));
  auto* zbrisiVse = MakeDeleteAllButton(bar, "sbZbrisiVse", QStringLiteral(u"Zbriši vse račune"));
  m_zapri = MakeButton(bar, "sbZapri", QStringLiteral("Zapri"));
  m_izberi = MakeButton(bar, "sbIzberi", QStringLiteral("Izberi"));
  m_izberi->setVisible(false);
  for (QPushButton* b : {dodaj, uredi, zbrisi, zbrisiVse}) row->addWidget(b);
  row->addStretch(1);
  row->addWidget(m_zapri);
  row->addWidget(m_izberi);

  connect(dodaj, &QPushButton::clicked, this, &TARacuni::sbDodajClick);
  connect(uredi, &QPushButton::clicked, this, &TARacuni::sbUrediClick);
  connect(zbrisi, &QPushButton::clicked, this, &TARacuni::sbZbrisiClick);
  connect(zbrisiVse, &QPushButton::clicked, this, &TARacuni::sbZbrisiVseClick);
  connect(m_zapri, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_izberi, &QPushButton::clicked, this, &TARacuni::sbIzberiClick);
  return bar;
}

void TARacuni::SetIzbira(bool izbira) {
  m_izbira = izbira;
  // "Izberi" takes the place of "Zapri".
  m_izberi->setVisible(izbira);
  m_zapri->setVisible(!izbira);
}

void TARacuni::sbDodajClick() { m_list.Add(QStringLiteral(u"Dodaj račun")); }

void TARacuni::sbUrediClick() { m_list.Edit(QStringLiteral(u"Uredi račun")); }

void TARacuni::sbZbrisiClick() { m_list.Delete(QStringLiteral(u"Zbrišem označen račun?")); }

void TARacuni::sbZbrisiVseClick() {
  m_list.DeleteAll(QStringLiteral(u"Zbrišem VSE račune / prejemnike?"),
                   QStringLiteral(u"Resnično želite izbrisati VSE RAČUNE na seznamu?"));
}

void TARacuni::sbIzberiClick() { accept(); }

}  // namespace nalogar
