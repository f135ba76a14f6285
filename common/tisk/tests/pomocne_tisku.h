#pragma once
// Helpers of the printing tests: a measuring rule with fixed widths, a print target that
// records the pages, a fixed clock, and running the PDF tools.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tests/pomocne_testu.h"
#include "common/tisk/platno.h"
#include "common/tisk/tiskarna.h"
#include "common/tisk/vxtisk.h"

namespace vx::tisk::test {

// Every ASCII character is `ascii` units wide, every other character `jine` units.
class PevneMeridlo : public Meridlo {
public:
    explicit PevneMeridlo(int ascii = 10, int jine = 10) : ascii_(ascii), jine_(jine) {}
    int sirka(const Pismo&, std::string_view text) override {
        int w = 0;
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            const std::size_t d = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
            w += b < 0x80 ? ascii_ : jine_;
            i += d;
        }
        return w;
    }

private:
    int ascii_, jine_;
};

// A print target that keeps the pages of the last document.
class ZaznamCile : public CilTisku {
public:
    explicit ZaznamCile(Meridlo& m) : platno(m) {}

    void ZacatekTisku() override {
        ++zacatku;
        pocetStran = 0;
    }
    TPlatno& VratCanvas() override {
        if (pocetStran == 0) stranky.clear();
        stranky.emplace_back();
        ++pocetStran;
        platno.nastavStranku(&stranky.back());
        platno.Font = Pismo{};
        platno.Pen = Pero{};
        return platno;
    }
    bool KonecTisku() override {
        ++koncu;
        platno.nastavStranku(nullptr);
        return true;
    }
    void NastavTitulekUlohy(const std::string& t) override { titulek = t; }
    bool PrimyTisk() const override { return false; }

    ZaznamovePlatno platno;
    Dokument stranky;
    int pocetStran = 0;
    int zacatku = 0;
    int koncu = 0;
    std::string titulek;
};

inline Okamzik pevnyOkamzik() { return {2023, 1, 14, 14, 5, 9, 123}; }
inline HodinyTisku pevneHodiny() {
    return [] { return pevnyOkamzik(); };
}

// The texts of a page in drawing order.
inline std::vector<std::string> textyStranky(const Stranka& s) {
    std::vector<std::string> v;
    for (const auto* t : s.texty()) v.push_back(t->text);
    return v;
}

// Runs a program and returns its standard output; fails the test when it does not end well.
inline std::string spust(const QString& program, const QStringList& argumenty, int limitMs = 60000) {
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "nelze spustit " << program.toStdString();
        return {};
    }
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished(2000);
        ADD_FAILURE() << program.toStdString() << " neskončil včas";
        return {};
    }
    if (p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " skončil s kódem " << p.exitCode() << ": "
                      << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// A printer side that keeps the jobs it was given (with a copy of each print file) and
// answers as told.
class ZaznamTiskaren : public Tiskarny {
public:
    explicit ZaznamTiskaren(std::filesystem::path slozka) : slozka_(std::move(slozka)) {}
    std::vector<std::string> seznam() override { return tiskarny; }
    std::string vychozi() override { return vychoziTiskarna; }
    VysledekTisku tiskni(const UlohaTisku& u) override {
        UlohaTisku kopie = u;
        kopie.soubor = slozka_ / ("uloha-" + std::to_string(ulohy.size() + 1) + ".pdf");
        std::error_code ec;
        std::filesystem::copy_file(u.soubor, kopie.soubor, ec);
        if (ec) ADD_FAILURE() << "tiskový soubor chybí: " << u.soubor;
        ulohy.push_back(kopie);
        return odpoved;
    }

    std::vector<std::string> tiskarny{"Kancelar", "PDF"};
    std::string vychoziTiskarna = "PDF";
    VysledekTisku odpoved{true, {}, 1};
    std::vector<UlohaTisku> ulohy;

private:
    std::filesystem::path slozka_;
};

// The value of a line "Nazev: hodnota" of pdfinfo's output for a PDF; empty when missing.
inline std::string pdfinfo(const std::filesystem::path& pdf, const std::string& nazev) {
    const std::string vystup = spust(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    std::size_t i = 0;
    while (i < vystup.size()) {
        std::size_t konec = vystup.find('\n', i);
        if (konec == std::string::npos) konec = vystup.size();
        const std::string radek = vystup.substr(i, konec - i);
        if (radek.rfind(nazev + ":", 0) == 0) {
            const auto a = radek.find_first_not_of(' ', nazev.size() + 1);
            return a == std::string::npos ? std::string() : radek.substr(a);
        }
        i = konec + 1;
    }
    return {};
}

// The text of a PDF by pdftotext (layout kept).
inline std::string pdftext(const std::filesystem::path& pdf) {
    return spust(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
}

using vx::test::DocasnaSlozka;  // a temporary folder removed at the end of the test

}  // namespace vx::tisk::test
