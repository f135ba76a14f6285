// What the user does in the entry window of form T/1, on a precinct with the national-scale
// code lists: leaving a vote field (the votes stored, the record recomputed, pages 1 and 2
// filled again), leaving a page-1 field (its checks read the voter counts), a page change
// (the entry sealed and written) and the final save (the check run, the protocol of checks
// built into the preview, the result stored). The aim is that everything but the final save
// stays within one screen refresh (16 ms).
#include <benchmark/benchmark.h>

#include "bench/qt_hlavni.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/narodni_okrsek.h"
#include "commission/checks/prikaz_kontrol.h"
#include "commission/okrsek/nacteni.h"
#include "commission/okrsek/pravidla_poli.h"
#include "commission/okrsek/ulozeni.h"
#include "commission/print/ulohy.h"
#include "common/okna/dialogy.h"
#include "common/okna/sedit.h"
#include "common/soubory.h"
#include "commission/entry/vstupniokno.h"

namespace {

namespace fs = std::filesystem;

// A field of the entry window by its object name; a missing one ends the run.
vx::ui::TSEdit* polePodleJmena(const vx::ui::TR_Vstupni_Form& okno, const QString& jmeno) {
    auto* p = okno.findChild<vx::ui::TSEdit*>(jmeno);
    if (!p) std::abort();
    return p;
}

// The national-scale precinct with the entry window loaded on it.
class Okrsek {
public:
    Okrsek() {
        k.Adr = okrsek_.adr;
        k.Stanice = okrsek_.stanice;
        vx::NactiKandidaty(k.Adr, k.Kandidati);
        k.CiselnikChyb = vx::TCisChyb::Nacti(okrsek_.slozka);
        relace.Hodiny = [] { return vx::DatumCas{2023, 1, 14, 14, 30, 5}; };
        relace.Nahoda = [](std::int32_t) { return 4242; };
        relace.Sleduj(&protokol);

        okno = std::make_unique<vx::ui::TR_Vstupni_Form>(relace, vx::ui::VazbaVstupu{});
        okno->FormShow();
        // A whole result: 20 candidates, 950 registered, every total consistent.
        const char* hodnoty[] = {"950", "610", "600", "590"};
        vx::ui::TSEdit* pole[] = {polePodleJmena(*okno, QStringLiteral("R_EdZapsOsoby")),
                                  polePodleJmena(*okno, QStringLiteral("R_EdVydObalky")),
                                  polePodleJmena(*okno, QStringLiteral("R_EdOdevzdObalky")),
                                  polePodleJmena(*okno, QStringLiteral("R_EdPlatneHlasy"))};
        const vx::PoleT1 druhy[] = {vx::PoleT1::ZapsOsoby, vx::PoleT1::VydObalky, vx::PoleT1::OdevzdObalky,
                                    vx::PoleT1::PlatneHlasy};
        for (int i = 0; i < 4; ++i) {
            pole[i]->setText(QString::fromLatin1(hodnoty[i]));
            okno->PoleT1Exit(druhy[i]);
        }
        for (int kand = 1; kand <= 20; ++kand) {
            vx::ui::TSEdit* e = polePodleJmena(*okno,
                                               QStringLiteral("R_EdHlasy%1").arg(static_cast<std::size_t>(kand)));
            e->setText(kand <= 10 ? QStringLiteral("59") : QStringLiteral("0"));
            okno->R_PanVstupT1_2Exit(*e);
        }
    }
    ~Okrsek() { okno.reset(); }

    // The protocol of checks built into the preview after the save's check run, as the main
    // window does.
    struct Protokol : vx::TOkrsek::Posluchac {
        Okrsek* o;
        explicit Protokol(Okrsek* okrsek) : o(okrsek) {}
        void Zkontrolovano(vx::DuvodKontrol) override { vx::tisk::SestavProtokolDoNahledu(o->nahled, o->k, true); }
    };

    vx::TOkrsek relace;
    vx::TZaznamyOkrsku& k = relace.Zaznamy();
    Protokol protokol{this};
    vx::tisk::TpreviewF nahled;
    std::unique_ptr<vx::ui::TR_Vstupni_Form> okno;
    vx::ui::TestovaciDialogy dialogy;
    vx::ui::PouzijDialogy pouzij{dialogy};

private:
    vx::bench::CelostatniOkrsek okrsek_;
};

// Leaving a vote field: the rule, the recompute and both pages filled again.
void OpusteniPoleHlasu(benchmark::State& st, int kand) {
    Okrsek o;
    vx::ui::TSEdit* e = polePodleJmena(*o.okno, QStringLiteral("R_EdHlasy%1").arg(static_cast<std::size_t>(kand)));
    for (auto _ : st) {
        e->setText(kand <= 10 ? QStringLiteral("59") : QStringLiteral("0"));
        o.okno->R_PanVstupT1_2Exit(*e);
        benchmark::DoNotOptimize(o.k.Vysledek.Pecet);
    }
    if (o.okno->CekajiciHlasky() != 0) st.SkipWithError("pravidlo ohlásilo chybu");
}
BENCHMARK_CAPTURE(OpusteniPoleHlasu, kandidat_5, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpusteniPoleHlasu, posledni_kandidat_20, 20)->Unit(benchmark::kMicrosecond);

// The same rule without the window: what the data side costs of it.
void PravidloHlasuBezOkna(benchmark::State& st) {
    Okrsek o;
    const auto hodiny = [] { return vx::DatumCas{2023, 1, 14, 14, 30, 5}; };
    const auto nahoda = [](std::int32_t) { return 4242; };
    for (auto _ : st) {
        const auto po = vx::OpustHlasy(o.k, 20, "0", 1, 20, hodiny, nahoda);
        const auto obsah = vx::NatahniT1(o.k);
        benchmark::DoNotOptimize(obsah.radky.data());
        if (!po.hlaseni.empty()) st.SkipWithError("pravidlo ohlásilo chybu");
    }
}
BENCHMARK(PravidloHlasuBezOkna)->Unit(benchmark::kMicrosecond);

// Leaving the registered-persons field: checks 05, 96 (the voter counts read) and 93.
void OpusteniPoctuVolicu(benchmark::State& st) {
    Okrsek o;
    for (auto _ : st) {
        polePodleJmena(*o.okno, QStringLiteral("R_EdZapsOsoby"))->setText(QStringLiteral("950"));
        o.okno->PoleT1Exit(vx::PoleT1::ZapsOsoby);
        benchmark::DoNotOptimize(o.k.Vysledek.T1KC_2);
    }
}
BENCHMARK(OpusteniPoctuVolicu)->Unit(benchmark::kMicrosecond);

// A page change after a total was changed: the result sealed as the "E" file and flushed
// to disk; HLASO.RCD, KOMISE.RCD and the state are unchanged and stay as they are. And a page
// change with nothing changed.
void ZmenaStranky(benchmark::State& st, bool zmena) {
    Okrsek o;
    o.okno->R_TN_T1Change();
    for (auto _ : st) {
        if (zmena) {
            o.k.Vysledek.ZapsOsoby = o.k.Vysledek.ZapsOsoby == 950 ? 951 : 950;
            vx::PrepocitejKC(o.k.Vysledek);
        }
        o.okno->R_TN_T1Change();
    }
    if (!o.dialogy.zobrazene().empty()) st.SkipWithError(o.dialogy.zobrazene()[0].text.c_str());
}
BENCHMARK_CAPTURE(ZmenaStranky, po_zmene_souctu, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZmenaStranky, beze_zmeny, false)->Unit(benchmark::kMillisecond);

// One crash-safe write of each file a save can write: most of a page change's time is the
// disk confirming it.
void ZapisSouboru(benchmark::State& st, int soubor) {
    Okrsek o;
    const auto klic = vx::nactiKlic(vx::souborKlicu(o.k.Adr.program), vx::Klic::Vysledku);
    for (auto _ : st) {
        switch (soubor) {
        case 0: vx::UlozVysledekJako(o.k, klic, 'E'); break;
        case 1: vx::UlozHlasovani(o.k.Adr, o.k.Hlasovani); break;
        case 2: vx::UlozKomisi(o.k.Adr, o.k.Komise); break;
        // a state already stored is not written again: the state alternates
        default:
            vx::ZapisStav(o.k.Adr, o.k.Stanice,
                          o.k.Stanice.Stav == vx::StavStanice::Porizeno ? vx::StavStanice::Exportovano
                                                                        : vx::StavStanice::Porizeno);
            break;
        }
    }
}
BENCHMARK_CAPTURE(ZapisSouboru, vysledek_E, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZapisSouboru, HLASO, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZapisSouboru, KOMISE, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZapisSouboru, stav_stanice, 3)->Unit(benchmark::kMillisecond);

// The final save: recompute, the entry written, the check run on the national lists, the
// protocol of checks built into the preview, recompute, the state, the "O" file.
void ZaverecneUlozeni(benchmark::State& st) {
    Okrsek o;
    for (auto _ : st) {
        o.dialogy.dalsiOdpoved(vx::ui::Odpoved::Ne);  // no export
        o.okno->ulozitBtnClick();
    }
    if (!fs::exists(vx::cestaVysledku(o.k.Adr, o.k.Stanice, vx::identOkrsku(o.k.Stanice), 'O')))
        st.SkipWithError("výsledek nebyl uložen jako soubor O");
    st.counters["stran_protokolu"] = static_cast<double>(o.nahled.PrintPreview->TotalPages());
}
BENCHMARK(ZaverecneUlozeni)->Unit(benchmark::kMillisecond);

}  // namespace

VX_BENCHMARK_QT_MAIN()
