#include "core/PurposeCodes.h"

#include <QSet>

namespace nalogar {

const QStringList& PurposeCodes() {
  static const QStringList items = {
      QStringLiteral(u"ACCT - Prenos sredstev med računi stranke"),
      QStringLiteral(u"ADVA - Plačilo avansa oz. predplačilo"),
      QStringLiteral(u"AGRT - Plačilo kmetijskih dejavnosti"),
      QStringLiteral(u"AIRB - Plačilo zračnega prevoza"),
      QStringLiteral(u"ALMY - Plačilo preživnine"),
      QStringLiteral(u"ANNI - Plačilo obroka kredita/zavarovanja"),
      QStringLiteral(u"ANTS - Plačilo storitev anestezije"),
      QStringLiteral(u"AREN - Plačilo za vnos terjatev"),
      QStringLiteral(u"BECH - Plačilo pomoči za vzdrževanje otrok"),
      QStringLiteral(u"BENE - Plačilo brezposelni/invalidni osebi"),
      QStringLiteral(u"BEXP - Plačilo poslovnih stroškov/izdatkov"),
      QStringLiteral(u"BOCE - Plačilo za konverzijo v zaledju"),
      QStringLiteral(u"BONU - Plačilo bonusa"),
      QStringLiteral(u"BUSB - Plačilo avtobusnega prevoza"),
      QStringLiteral(u"B700 - Izvršbe"),
      QStringLiteral(u"CASH - Prenos sredstev na drugo banko"),
      QStringLiteral(u"CBFF - Varčevanje za dodatno premoženje"),
      QStringLiteral(u"CBTV - Plačilo računa za kabelsko TV"),
      QStringLiteral(u"CCRD - Plačilo računa za kreditno kartico"),
      QStringLiteral(u"CDBL - Plačilo računa za kreditno kartico"),
      QStringLiteral(u"CDCB - Nakup z gotovinskim vračilom"),
      QStringLiteral(u"CDCD - Dvig gotovine na bankomatu/okencu"),
      QStringLiteral(u"CDOC - Odobritev na račun imetnika kartice"),
      QStringLiteral(u"CDQC - Nakup enakovrednega blaga gotovini"),
      QStringLiteral(u"CFEE - Plačilo stroškov preklica/odpovedi"),
      QStringLiteral(u"CHAR - Plačilo v dobrodelne namene"),
      QStringLiteral(u"CLPR - Plačilo avtomobilskega kredita"),
      QStringLiteral(u"CMDT - Plačilo blaga/izdelkov"),
      QStringLiteral(u"COLL - Zbiranje sredstev na podlagi KT/DB"),
      QStringLiteral(u"COMC - Plačilo komercialnega kredita"),
      QStringLiteral(u"COMM - Plačilo provizije"),
      QStringLiteral(u"COMT - Plačilo tretje osebe za potrošnika"),
      QStringLiteral(u"COST - Plačilo stroškov"),
      QStringLiteral(u"CPYR - Plačilo avtorske pravice"),
      QStringLiteral(u"CSDB - Izplačilo denarnih sredstev"),
      QStringLiteral(u"CSLP - Plačilo socialnega posojila banki"),
      QStringLiteral(u"CVCF - Plačilo storitev za okrevanje"),
      QStringLiteral(u"DBTC - Zbiranje sred. prek debetnega nalog"),
      QStringLiteral(u"DCRD - Plačilo z debetno kartico"),
      QStringLiteral(u"DEPT - Plačilo depozita"),
      QStringLiteral(u"DERI - Plačilo v povezavi z izved. inštr."),
      QStringLiteral(u"DIVD - Izplačilo dividend"),
      QStringLiteral(u"DMEQ - Plačilo medicinske opreme"),
      QStringLiteral(u"DNTS - Plačilo zobozdravstvenih storitev"),
      QStringLiteral(u"ELEC - Plačilo računa za elektriko"),
      QStringLiteral(u"ENRG - Plačilo storitev javnim gos.službam"),
      QStringLiteral(u"ESTX - Plačilo davka na nepremičnine"),
      QStringLiteral(u"FERB - Plačilo ladijskega prevoza"),
      QStringLiteral(u"FREX - Plačilo menjalniških poslov"),
      QStringLiteral(u"GASB - Plačilo računa za plin"),
      QStringLiteral(u"GDDS - Plačilo nakupa ali prodaje blaga"),
      QStringLiteral(u"GDSV - Nakup/prodaja blaga ali storitve"),
      QStringLiteral(u"GOVI - Plačilo državnega zavarovanja"),
      QStringLiteral(u"GOVT - Plačilo v dobro/breme držav. organa"),
      QStringLiteral(u"GSCB - Nakup/prodaja z vračilom gotovine"),
      QStringLiteral(u"GVEA - Avstrijski vladni uslužbenci"),
      QStringLiteral(u"GVEB - Avstrijski vladni uslužbenci"),
      QStringLiteral(u"GVEC - Avstrijski vladni uslužbenci"),
      QStringLiteral(u"GVED - Avstrijski vladni uslužbenci"),
      QStringLiteral(u"HEDG - Hedging posel"),
      QStringLiteral(u"HLRP - Plačilo stanovanjskega kredita"),
      QStringLiteral(u"HLTC - Plačilo zdravstvene oskrbe na domu"),
      QStringLiteral(u"HLTI - Plačilo zdravstvenega zavarovanja"),
      QStringLiteral(u"HSPC - Plačilo oskrbe v bolnišnici"),
      QStringLiteral(u"HSTX - Plačilo stanovanjskega davka"),
      QStringLiteral(u"ICCP - Povračilo plačila za kredit kartico"),
      QStringLiteral(u"ICRF - Plačilo oskrbe nujne/prve pomoči"),
      QStringLiteral(u"IDCP - Povračilo plač. za debetno kartico"),
      QStringLiteral(u"IHRP - Plačilo obroka najemnine/nakupa"),
      QStringLiteral(u"INPC - Plačilo premije za avto zavarovanje"),
      QStringLiteral(u"INSM - Plačilo obroka"),
      QStringLiteral(u"INSU - Plačilo zavarovalne premije"),
      QStringLiteral(u"INTC - Plačilo med dvema podjetjima v sku."),
      QStringLiteral(u"INTE - Plačilo obresti"),
      QStringLiteral(u"INTX - Plačilo davka na dobiček"),
      QStringLiteral(u"LBRI - Plačilo zavarovanja delavca"),
      QStringLiteral(u"LICF - Plačilo licenčnine"),
      QStringLiteral(u"LIFI - Plačilo življenjskega zavarovanja"),
      QStringLiteral(u"LIMA - Prenos sredstev-zero target balance"),
      QStringLiteral(u"LOAN - Posojilno/sindicirano poslovanje"),
      QStringLiteral(u"LOAR - Odplačilo kredita"),
      QStringLiteral(u"LTCF - Plačilo dolgotrajne oskrbe"),
      QStringLiteral(u"MDCS - Plačilo zdravstvenih storitev"),
      QStringLiteral(u"MSVC - Plačilo večnamenskih storitev"),
      QStringLiteral(u"NETT - Pobot oz. neto izravnava"),
      QStringLiteral(u"NITX - Plačilo davka na čisti dobiček"),
      QStringLiteral(u"NOWS - Plačilo neopredeljene storitve"),
      QStringLiteral(u"NWCH - Plačilo omrežnine"),
      QStringLiteral(u"NWCM - Plačilo komunikacijskega omrežja"),
      QStringLiteral(u"OFEE - Plačilo otvoritvene provizije"),
      QStringLiteral(u"OTHR - Drugi nameni plačila"),
      QStringLiteral(u"OTLC - Plačilo telekomunikacijske storitve"),
      QStringLiteral(u"PADD - Plačilo zahtevka za obremenitev"),
      QStringLiteral(u"PAYR - Izplačilo po plačilni listi"),
      QStringLiteral(u"PENS - Izplačilo pokojnine"),
      QStringLiteral(u"PHON - Plačilo telefonskega računa"),
      QStringLiteral(u"POPE - Plačilo s prodajnega mesta"),
      QStringLiteral(u"PPTI - Plačilo zavarovanja lastnine"),
      QStringLiteral(u"PRCP - Plačilo izdatka"),
      QStringLiteral(u"PRME - Poslovanje s plemenitimi kovinami"),
      QStringLiteral(u"PTSP - Plačilo specifikacij pogojev plačil"),
      QStringLiteral(u"RCKE - Plačilo za ponovno vnovčitev čeka"),
      QStringLiteral(u"RCPT - Plačilo potrdil o izvršenem plačilu"),
      QStringLiteral(u"REFU - Vračilo denarnih sredstev"),
      QStringLiteral(u"RENT - Plačilo najemnine"),
      QStringLiteral(u"RINP - Plačilo trajnika"),
      QStringLiteral(u"RLWY - Plačilo železniškega prevoza"),
      QStringLiteral(u"ROYA - Plačilo iz naslova avtorskih pravic"),
      QStringLiteral(u"SALA - Izplačilo plač"),
      QStringLiteral(u"SAVG - Prenos na varčevalni račun"),
      QStringLiteral(u"SCVE - Plačilo nakupa ali prodaje storitev"),
      QStringLiteral(u"SECU - Plačilo poslov z vred. papirji"),
      QStringLiteral(u"SSBE - Plačilo socialne pomoči"),
      QStringLiteral(u"STDY - Plačilo študija/šolnine"),
      QStringLiteral(u"SUBS - Plačilo info./razvedrilnih storitev"),
      QStringLiteral(u"SUPP - Plačilo dobavitelju"),
      QStringLiteral(u"TAXS - Plačilo davka"),
      QStringLiteral(u"TELI - Plačilo inicirano po telefonu"),
      QStringLiteral(u"TRAD - Plačilo trgovinskih storitev"),
      QStringLiteral(u"TREA - Zakladniški posli"),
      QStringLiteral(u"TRFD - Plačilo skrbniškega sklada"),
      QStringLiteral(u"VATX - Plačilo davka na dodano vrednost"),
      QStringLiteral(u"VIEW - Plačilo za oskrbo vida"),
      QStringLiteral(u"WEBI - Plačilo inicirano po internetu"),
      QStringLiteral(u"WHLD - Plačilo davka ob odbitku"),
      QStringLiteral(u"WTER - Plačilo računa za vodo"),
  };
  return items;
}

QString EffectivePurposeCode(const QString& kodanamena) {
  QString code = kodanamena.left(4);
  for (QChar& c : code) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  }
  return code;
}

bool IsValidPurposeCode(const QString& code) {
  static const QSet<QString> codes = [] {
    QSet<QString> set;
    for (const QString& item : PurposeCodes()) set.insert(item.left(4));
    return set;
  }();
  return code.size() == 4 && codes.contains(code);
}

QString PurposeCodeErrorText(OrderPart part) {
  switch (part) {
    case OrderPart::Top:
      return QStringLiteral(u"Napačna koda namena (zgornji del), prosimo preverite.");
    case OrderPart::Middle:
      return QStringLiteral(u"Napačna koda namena (srednji del), prosimo preverite.");
    case OrderPart::Bottom:
      return QStringLiteral(u"Napačna koda namena (spodnji del), prosimo preverite.");
    case OrderPart::Whole:
      break;
  }
  return QStringLiteral(u"Napačna koda namena, prosimo preverite.");
}

}  // namespace nalogar
