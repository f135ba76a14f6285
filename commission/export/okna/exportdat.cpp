/*
 * A dialog for choosing where the precinct's result is exported: a removable medium reported by
 * jednotky_, or the Export folder beside the program, which is always the last item in the list.
 * Each time the dialog is shown, FormShow rescans the media, keeps only readers that hold a
 * medium, and selects the first item. Uložit maps the chosen index to Zarizeni or to the disk
 * folder and calls ExportujVysledek. It then fills the shared info_ window with the texts and the
 * fingerprint, shows it modally, sets ExportProveden and accepts. Zrušit clears ExportProveden and
 * rejects.
 */
#include "commission/export/okna/exportdat.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "common/okna/dialogy.h"
#include "common/okna/okna.h"
#include "common/soubory.h"
#include "commission/export/okna/infoe.h"

namespace vx::ui {

TZ_ExportDat_F::TZ_ExportDat_F(Jednotky& jednotky, TZ_infoE_F& info, QWidget* parent)
    : QDialog(parent), jednotky_(jednotky), info_(info) {
    setWindowTitle(QStringLiteral("Export dat"));
    // The title bar has no system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(384, 199);

    Z_ExportDat_Lbl = new QLabel(QStringLiteral("Zvolte zařízení, na které chcete data exportovat"), this);
    Z_ExportDat_Lbl->setGeometry(15, 24, 353, 18);
    Z_ExportDat_Lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Z_ExportDat_Lbl->setFont(pismo("Arial", 13, true));

    Z_SeznZar_CB = new QComboBox(this);
    // Typed text never becomes an item; Z_SeznZar_CBChange puts any unmatched text back to the
    // first item.
    Z_SeznZar_CB->setEditable(true);
    Z_SeznZar_CB->setInsertPolicy(QComboBox::NoInsert);
    Z_SeznZar_CB->setGeometry(32, 56, 321, 24);
    Z_SeznZar_CB->setFont(pismo("Arial", 13, true));
    // Once the box is editable, key presses reach its line edit, so both objects are filtered.
    Z_SeznZar_CB->installEventFilter(this);
    Z_SeznZar_CB->lineEdit()->installEventFilter(this);
    // an item chosen from the list shows its beginning too
    connect(Z_SeznZar_CB, &QComboBox::activated, this, [this](int) { vyberText(); });
    // textEdited fires only for typing, not for setEditText, so the reset in Z_SeznZar_CBChange
    // does not call itself again.
    connect(Z_SeznZar_CB->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { bezpecne("Export dat", this, [&] { Z_SeznZar_CBChange(t); }); });

    Z_ZnovuNacist_Btn = new QPushButton(QStringLiteral("Znovu načíst zařízení"), this);
    Z_ZnovuNacist_Btn->setGeometry(168, 96, 200, 25);
    Z_ExportDatOK_Btn = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Uložit"),
                                        this);
    Z_ExportDatOK_Btn->setGeometry(84, 152, 89, 33);
    Z_ExportDatZrus_Btn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                          QStringLiteral("Zrušit"), this);
    Z_ExportDatZrus_Btn->setGeometry(212, 152, 89, 33);
    // Enter in the list moves on to "Uložit"; no button looks chosen while the list has the keyboard.
    bezVychozihoTlacitka(this);
    // The Tab order runs from the list to Uložit, then Zrušit, then Znovu načíst.
    setTabOrder(Z_SeznZar_CB, Z_ExportDatOK_Btn);
    setTabOrder(Z_ExportDatOK_Btn, Z_ExportDatZrus_Btn);
    setTabOrder(Z_ExportDatZrus_Btn, Z_ZnovuNacist_Btn);

    connect(Z_ZnovuNacist_Btn, &QPushButton::clicked, this,
            [this] { bezpecne("Export dat", this, [this] { Z_ZnovuNacist_BtnClick(); }); });
    connect(Z_ExportDatOK_Btn, &QPushButton::clicked, this,
            [this] { bezpecne("Export dat", this, [this] { Z_ExportDatOK_BtnClick(); }); });
    connect(Z_ExportDatZrus_Btn, &QPushButton::clicked, this,
            [this] { bezpecne("Export dat", this, [this] { Z_ExportDatZrus_BtnClick(); }); });
}

// When two media share a position, the size (when known) and the mount point are added so the
// items can be told apart.
std::string TZ_ExportDat_F::polozkaMedia(const TZarExp& z, bool jmenoDvakrat) {
    std::string s = z.Pozice + " - " + kVyjimatelneZarizeni;
    if (jmenoDvakrat)
        s += " (" + (z.Size > 0 ? velikostProLidi(static_cast<std::uint64_t>(z.Size)) + ", " : std::string()) +
             z.Koren.string() + ")";
    return s;
}

fs::path TZ_ExportDat_F::slozkaExportu() const { return najdi(Adr.program, kSlozkaExportu); }

// This text begins with "do adresáře", which Z_ExportDatOK_BtnClick looks for; appending an empty
// path adds the separator.
std::string TZ_ExportDat_F::polozkaDisku() const {
    return "do adresáře " + (Adr.program / "").string() + std::string(kSlozkaExportu) + " ";
}

void TZ_ExportDat_F::FormShow() {
    centruj(this);
    // Cleared on every showing, so it reports only this showing's export.
    ExportProveden = false;
    NaplnSeznam();
}

void TZ_ExportDat_F::NaplnSeznam() {
    Z_SeznZar_CB->clear();
    Zarizeni.clear();
    for (const TZarExp& z : jednotky_.NactiZarizeni())
        if (z.Size > 0) Zarizeni.push_back(z);  // a reader without its medium is left out
    for (const TZarExp& z : Zarizeni) {
        // The count includes z itself, so a value above 1 means another medium has the same
        // position.
        const auto stejne = std::count_if(Zarizeni.begin(), Zarizeni.end(),
                                          [&](const TZarExp& j) { return j.Pozice == z.Pozice; });
        Z_SeznZar_CB->addItem(QString::fromStdString(polozkaMedia(z, stejne > 1)));
    }
    Z_SeznZar_CB->addItem(QString::fromStdString(polozkaDisku()));
    // The open list is as wide as its longest item, so that a mount point shows whole there.
    int sirka = Z_SeznZar_CB->width();
    for (int i = 0; i < Z_SeznZar_CB->count(); ++i)
        sirka = std::max(sirka, Z_SeznZar_CB->view()->fontMetrics().horizontalAdvance(Z_SeznZar_CB->itemText(i)) + 24);
    Z_SeznZar_CB->view()->setMinimumWidth(sirka);
    Z_SeznZar_CB->setCurrentIndex(0);
    // Item 0 is the first medium, or the disk folder when no medium is present.
    Z_SeznZar_CB->setEditText(Z_SeznZar_CB->itemText(0));
    vyberText();
    Z_SeznZar_CB->setFocus();
}

void TZ_ExportDat_F::vyberText() {
    // The whole text selected from its end back to its start, so that a long item shows its
    // beginning, the name of the medium, rather than its end.
    QLineEdit* e = Z_SeznZar_CB->lineEdit();
    // The selection starts at the end with a negative length, so the cursor ends at position 0.
    e->setSelection(static_cast<int>(e->text().size()), -static_cast<int>(e->text().size()));
}

void TZ_ExportDat_F::Z_SeznZar_CBChange(const QString& text) {
    // An exact match is a listed item; any other text goes back to the first item.
    if (Z_SeznZar_CB->findText(text, Qt::MatchExactly) >= 0) return;
    Z_SeznZar_CB->setCurrentIndex(0);
    Z_SeznZar_CB->setEditText(Z_SeznZar_CB->itemText(0));
    vyberText();
}

void TZ_ExportDat_F::Z_ExportDatZrus_BtnClick() {
    ExportProveden = false;
    QDialog::reject();
}

void TZ_ExportDat_F::Z_ExportDatOK_BtnClick() {
    const std::string nazev = nazevExportu(Stanice);
    const int i = Z_SeznZar_CB->currentIndex();
    const QString polozka = Z_SeznZar_CB->itemText(i);
    bool odebrat = false;
    // The disk item sits at index Zarizeni.size(), so any index outside Zarizeni also means the
    // disk. Volume id 0 accepts any device, and the folder is created when it is missing.
    if (polozka.startsWith(QStringLiteral("do adresáře")) || i < 0 || i >= static_cast<int>(Zarizeni.size())) {
        const VysledekExportu r = ExportujVysledek({slozkaExportu(), 0, true}, Adr, Stanice, Kroky);
        info_.TitulekInfo = "Export dat na pevný disk proveden.";
        info_.TextInfo = "Soubor " + nazev + "\r" + "je uložen v adresáři " + (Adr.program / "").string() +
                         std::string(kSlozkaExportu) + "." + "\r" + "Soubor překopírujte na technický nosič.";
        info_.OtiskInfo = r.otisk;
    } else {
        const TZarExp& z = Zarizeni[static_cast<std::size_t>(i)];
        // The medium's volume id makes the export fail if another medium now sits at that mount
        // point; its folder is never created.
        const VysledekExportu r = ExportujVysledek({z.Koren, z.IdSvazku, false}, Adr, Stanice, Kroky);
        const std::string zarizeni = kVyjimatelneZarizeni;
        info_.TitulekInfo = "Export dat na " + zarizeni + " proveden.";
        info_.TextInfo = "Soubor " + nazev + "\r" + "je uložen na " + zarizeni + " v jednotce " + z.Koren.string() +
                         ".";
        info_.OtiskInfo = r.otisk;
        info_.OdebiranaJednotka = z;
        odebrat = true;
    }
    info_.setWindowTitle(QStringLiteral("Export dat a tisk zápisu"));
    info_.TextInfo +=
        "\r\rS tímto souborem je nutno na PM předat jen zápis,\r který bude nyní vytisknut.\rZápis je nutno "
        "vytisknout ve 2 kopiích.";
    info_.Odebrat_Btn->setVisible(odebrat);
    info_.exec();
    // An exception from ExportujVysledek leaves this method before this point, so the flag stays
    // false and the dialog stays open.
    ExportProveden = true;
    // info_ is shared, so its remove button and fingerprint are reset after it closes.
    info_.Odebrat_Btn->hide();
    info_.OtiskInfo.clear();
    accept();
}

void TZ_ExportDat_F::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The list is refilled each time the dialog appears.
    bezpecne("Export dat", this, [this] { FormShow(); });
}

bool TZ_ExportDat_F::eventFilter(QObject* o, QEvent* e) {
    if ((o == Z_SeznZar_CB || o == Z_SeznZar_CB->lineEdit()) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {  // Enter moves on as Tab does
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TZ_ExportDat_F::keyPressEvent(QKeyEvent* e) {
    // Without a help callback, F1 goes on to QDialog.
    if (e->key() == Qt::Key_F1 && Napoveda) {
        bezpecne("Nápověda", this, [this] { Napoveda(HelpContext); });
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vx::ui
