#pragma once
// National-scale code lists for the benchmarks, written once into a temporary folder:
// 6,300 municipalities in 77 districts with 15,000 voter-count rows, the municipality of the
// precincts abroad "999997" last with its 100 special precincts, and 20 candidates.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ciselniky.h"

namespace vx::bench {

inline constexpr int kObci = 6300;
inline constexpr int kRadkuVolicu = 15000;
inline constexpr int kZvlastnich = 100;

// Code of the i-th municipality of the list.
inline std::string kodObce(int i) { return std::to_string(500000 + i * 7); }

class Celostatni {
public:
    Celostatni() {
        std::string vzor = (std::filesystem::temp_directory_path() / "vx-bench-XXXXXX").string();
        if (!::mkdtemp(vzor.data())) std::abort();
        slozka_ = vzor;
        std::vector<TObec> obce;
        std::vector<TVolici> volici;
        int radek = 0;
        for (int i = 0; i < kObci; ++i) {
            const int okrsku = i < kRadkuVolicu - kObci * 2 ? 3 : 2;
            const std::string kod = kodObce(i);
            obce.push_back({kod, "Obec číslo " + std::to_string(i), "1", std::to_string(okrsku),
                            "CZ" + std::to_string(10 + i % 77), "Okres " + std::to_string(i % 77)});
            for (int o = 1; o <= okrsku && radek < kRadkuVolicu; ++o, ++radek)
                volici.push_back({kod, o, 900 + (i * 31 + o) % 200});
        }
        obce.push_back({"999997", "Zahraničí", "1", std::to_string(kZvlastnich), "CZ999", "Zahraničí"});
        std::vector<TZvlOkrsek> zvlastni;
        for (int i = 1; i <= kZvlastnich; ++i)
            zvlastni.push_back({"999997", i, "Město " + std::to_string(i), "Země " + std::to_string(i)});
        std::vector<TKandidat> kandidati;
        for (int i = 1; i <= 20; ++i)
            kandidati.push_back({(i < 10 ? " " : "") + std::to_string(i), "Jméno", "Příjmení"});
        zapis("OKRSKY.RCD", obce, zakodujObec);
        zapis("VXRVOK.RCD", volici, zakodujVolice);
        zapis("RZVO.RCD", zvlastni, zakodujZvlOkrsek);
        zapis("KANDIDAT.RCD", kandidati, zakodujKandidata);
    }
    ~Celostatni() {
        std::error_code ec;
        std::filesystem::remove_all(slozka_, ec);
    }
    Celostatni(const Celostatni&) = delete;
    Celostatni& operator=(const Celostatni&) = delete;

    const std::filesystem::path& slozka() const { return slozka_; }
    // The folder as the program, code-list and data folder of a precinct.
    Adresare adr() const { return {slozka_, slozka_, slozka_}; }

private:
    template <typename Z, typename F>
    void zapis(const char* jmeno, const std::vector<Z>& zaznamy, F zakoduj) {
        std::ofstream f(slozka_ / jmeno, std::ios::binary);
        for (const auto& z : zaznamy) {
            const auto r = zakoduj(z);
            f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
    }

    std::filesystem::path slozka_;
};

// The lists shared by all benchmarks of one program.
inline const Celostatni& celostatni() {
    static const Celostatni c;
    return c;
}

}  // namespace vx::bench
