// A whole check run on national-scale code lists. The lookups read their files on every
// call, as they do on election night.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ciselniky.h"
#include "kontroly.h"
#include "prepocet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kObci = 6300;
constexpr int kRadkuVolicu = 15000;
constexpr int kZvlastnich = 100;

template <typename Z, typename F>
void zapis(const fs::path& p, const std::vector<Z>& zaznamy, F zakoduj) {
    std::ofstream f(p, std::ios::binary);
    for (const auto& z : zaznamy) {
        const auto r = zakoduj(z);
        f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
}

int kodObce(int i) { return 500000 + i * 7; }

struct Celostatni {
    fs::path slozka;

    Celostatni() {
        std::string vzor = (fs::temp_directory_path() / "vx-bench-kontroly-XXXXXX").string();
        if (!::mkdtemp(vzor.data())) std::abort();
        slozka = vzor;
        std::vector<vx::TObec> obce;
        std::vector<vx::TVolici> volici;
        int radek = 0;
        for (int i = 0; i < kObci; ++i) {
            const int okrsku = i < kRadkuVolicu - kObci * 2 ? 3 : 2;
            const auto kod = std::to_string(kodObce(i));
            obce.push_back({kod, "Obec číslo " + std::to_string(i), "1", std::to_string(okrsku),
                            "CZ" + std::to_string(10 + i % 77), "Okres " + std::to_string(i % 77)});
            for (int o = 1; o <= okrsku && radek < kRadkuVolicu; ++o, ++radek)
                volici.push_back({kod, o, 900 + (i * 31 + o) % 200});
        }
        obce.push_back({"999997", "Zahraničí", "1", std::to_string(kZvlastnich), "CZ999", "Zahraničí"});
        std::vector<vx::TZvlOkrsek> zvlastni;
        for (int i = 1; i <= kZvlastnich; ++i)
            zvlastni.push_back({"999997", i, "Město " + std::to_string(i), "Země " + std::to_string(i)});
        std::vector<vx::TKandidat> kandidati;
        for (int i = 1; i <= 20; ++i)
            kandidati.push_back({(i < 10 ? " " : "") + std::to_string(i), "Jméno", "Příjmení"});
        zapis(slozka / "OKRSKY.RCD", obce, vx::zakodujObec);
        zapis(slozka / "VXRVOK.RCD", volici, vx::zakodujVolice);
        zapis(slozka / "RZVO.RCD", zvlastni, vx::zakodujZvlOkrsek);
        zapis(slozka / "KANDIDAT.RCD", kandidati, vx::zakodujKandidata);
    }
    ~Celostatni() {
        std::error_code ec;
        fs::remove_all(slozka, ec);
    }
};

const Celostatni& data() {
    static const Celostatni c;
    return c;
}

// A complete precinct: the last municipality of the list before the one of the precincts
// abroad (the files are read to their end or nearly), or the last precinct abroad.
void priprav(vx::TKontext& k, bool zahranici) {
    const auto& d = data().slozka;
    k.Adr = {d, d, d};
    vx::NactiKandidaty(k.Adr, k.Kandidati);
    k.Stanice.Obec = zahranici ? "999997" : std::to_string(kodObce(kObci - 1));
    k.Stanice.Okrsek = zahranici ? kZvlastnich : 2;
    k.Stanice.Kolo = "1";
    k.Hlasovani.ClenuOVKC = "9";
    k.Hlasovani.ClenuOVKP = "7";
    k.Hlasovani.Zapisovat = "Zapisovatel";
    k.Hlasovani.PoverPred = "Pověřený";
    k.Komise = {"a", "b", "c", "d", "e", "f"};
    k.Vybrano = vx::kVybranoKontroly;
    auto& v = k.Vysledek;
    v.Verze = 1;
    v.Obec = std::stoi(k.Stanice.Obec);
    v.Okrsek = k.Stanice.Okrsek;
    v.Kolo = 1;
    v.ZapsOsoby = 950;
    v.VydObalky = 610;
    v.OdevzdObalky = 600;
    v.PlatneHlasy = 590;
    for (int i = 0; i < 20; ++i) v.Hlasy[static_cast<std::size_t>(i)] = i < 10 ? 59 : 0;
    vx::PrepocitejKC(v);
    vx::ProcDopoctiT1(v, k.Stanice, [] { return vx::DatumCas{2023, 1, 14, 14, 5, 9}; },
                      [](std::int32_t) { return 123456; });
}

void BM_ProvedKontroly(benchmark::State& st, bool zahranici, bool sChybami) {
    vx::TKontext k;
    priprav(k, zahranici);
    if (sChybami) {  // many checks fail: a long protocol and list of codes
        k.Stanice.Kolo = "2";
        k.Vysledek.Hlasy[0] = 700;
        k.Vysledek.Pecet += 1;
        k.Hlasovani = {};
    }
    for (auto _ : st) {
        vx::ProvedKontroly(k);
        benchmark::DoNotOptimize(k.Vysledek.SeznamChyb.data());
    }
    if (k.JsouChyby != sChybami) st.SkipWithError("neočekávaný výsledek kontrol");
}

BENCHMARK_CAPTURE(BM_ProvedKontroly, obycejny_okrsek, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProvedKontroly, zahranicni_okrsek, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProvedKontroly, mnoho_chyb, false, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
