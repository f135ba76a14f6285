// Commands of the main window of the commission program on a precinct with the national-scale
// code lists: F3 ("&Kontroly") from the key to the protocol of checks shown in the preview
// window and, once the preview is closed, the result stored as the "O" file and the state
// recorded. The preview is closed as soon as it has been shown, so the figure is the whole
// command as the user waits for it.
#include <benchmark/benchmark.h>

#include "bench/qt_hlavni.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "commission/shell/hlavniokno.h"
#include "bench/narodni_okrsek.h"
#include "commission/shell/tisk_menu.h"
#include "bench/vzorovy_vysledek.h"
#include "commission/checks/prepocet.h"
#include "common/okna/dialogy.h"
#include "common/tisk/previewf.h"
#include "common/vysledek.h"

namespace {

namespace fs = std::filesystem;

// Closes the preview window each time it has been shown, and counts the showings.
class ZavriNahled : public QObject {
public:
    explicit ZavriNahled(vx::tisk::TpreviewF* n) : nahled_(n) { n->installEventFilter(this); }
    int zobrazeni = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == nahled_ && e->type() == QEvent::Show) {
            ++zobrazeni;
            QMetaObject::invokeMethod(
                nahled_, [this] { nahled_->zavritBtn->click(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    vx::tisk::TpreviewF* nahled_;
};

// The main window started on the precinct as the launcher starts it, wired to the preview,
// with a whole result of 20 candidates saved as the "O" file.
struct HlavniOkno {
    vx::bench::CelostatniOkrsek okrsek;
    vx::ui::TestovaciDialogy dialogy;
    vx::ui::PouzijDialogy pouzij{dialogy};
    vx::TOkrsek relace;
    std::unique_ptr<vx::ui::TVX_menu> okno = std::make_unique<vx::ui::TVX_menu>(relace);
    vx::tisk::TpreviewF* nahled = vx::ui::ZapojTisk(*okno);
    ZavriNahled zavri{nahled};

    HlavniOkno() {
        relace.Hodiny = [] { return vx::DatumCas{2023, 1, 14, 14, 30, 5}; };
        relace.Nahoda = [](std::int32_t) { return 4242; };
        if (!okno->FormCreate(okrsek.slozka / "VUVidurE", {okrsek.argument})) std::abort();
        okno->show();
        okno->findChild<QTimer*>(QStringLiteral("Timer"))->stop();  // no date dialog
        QApplication::processEvents();

        vx::TVysledek v = vx::bench::celyVysledek(std::stoi(okrsek.stanice.Obec), okrsek.stanice.Okrsek);
        vx::PrepocitejKC(v);
        vx::ProcDopoctiT1(v, relace.Stanice(), relace.Hodiny, relace.Nahoda);
        const vx::UmisteniOkrsku u = relace.Umisteni();
        vx::UlozVysledek(u.Adr, u.Stanice, u.Id, 'O', v);
    }
};

void F3KontrolySProtokolem(benchmark::State& st) {
    HlavniOkno h;
    for (auto _ : st) h.okno->Kontroly_MIClick();
    if (!h.dialogy.zobrazene().empty())
        st.SkipWithError(h.dialogy.zobrazene()[0].text.c_str());
    else if (h.zavri.zobrazeni == 0 || !h.relace.JeVysledek('O') || h.relace.Zaznamy().JsouChyby)
        st.SkipWithError("protokol nebyl zobrazen nebo výsledek neprošel kontrolami");
    st.counters["stran_protokolu"] = static_cast<double>(h.nahled->PrintPreview->TotalPages());
}
BENCHMARK(F3KontrolySProtokolem)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

VX_BENCHMARK_QT_MAIN()
