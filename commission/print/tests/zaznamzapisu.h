#pragma once
// The print target of the record's tests: keeps every document with the direct-printing flag
// it was built under, counts the direct jobs and the showings of the preview, and can refuse
// a direct job as a failing printer would.
#include <string>
#include <vector>

#include "common/tisk/platno.h"
#include "commission/print/zapis.h"

namespace vx::tisk::test {

class ZaznamZapisu : public CilZapisu {
public:
    explicit ZaznamZapisu(Meridlo& m) : platno(m) {}

    void ZacatekTisku() override {
        dokumenty.emplace_back();
        prime.push_back(primy);
    }
    TPlatno& VratCanvas() override {
        dokumenty.back().emplace_back();
        platno.nastavStranku(&dokumenty.back().back());
        platno.Font = Pismo{};
        platno.Pen = Pero{};
        return platno;
    }
    bool KonecTisku() override {
        platno.nastavStranku(nullptr);
        if (primy) ++primychUloh;
        return !(primy && tiskarnaSelze);
    }
    void NastavTitulekUlohy(const std::string& t) override { titulek = t; }
    bool PrimyTisk() const override { return primy; }
    void NastavPrimyTisk(bool p) override { primy = p; }
    void ZobrazNahled() override {
        ++zobrazeni;
        dokumentyPredZobrazenim = dokumenty.size();
    }

    ZaznamovePlatno platno;
    std::vector<Dokument> dokumenty;
    std::vector<bool> prime;
    bool primy = false;
    bool tiskarnaSelze = false;
    int primychUloh = 0;
    int zobrazeni = 0;
    std::size_t dokumentyPredZobrazenim = 0;
    std::string titulek;
};

}  // namespace vx::tisk::test
