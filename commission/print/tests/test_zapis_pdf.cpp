// The record of the vote on paper: the pages written as PDF, and the copies printed through
// the CUPS queue "PDF" (cups-pdf), read back with pdftotext.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "common/tisk/pisma.h"
#include "common/tisk/tests/cups.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "common/tisk/tiskarna.h"
#include "commission/print/zapisnahled.h"
#include "tests/podpora/zapis_ukazky.h"

namespace vx::tisk {
namespace {

namespace fs = std::filesystem;
using test::DocasnaSlozka;
using test::pevneHodiny;
using test::spust;

// Runs of blanks and line ends as one space (pdftotext spreads a line out to its columns).
std::string jednaMezera(const std::string& s) {
    std::string v;
    for (const char c : s) {
        const bool mezera = c == ' ' || c == '\n' || c == '\f' || c == '\r' || c == '\t';
        if (!mezera)
            v += c;
        else if (!v.empty() && v.back() != ' ')
            v += ' ';
    }
    return v;
}

// The first value that does not follow the previous ones in the text; empty when all do.
std::string chybiVPoradi(const std::string& puvodni, const std::vector<std::string>& hodnoty) {
    const std::string text = jednaMezera(puvodni);
    std::size_t od = 0;
    for (const auto& hodnota : hodnoty) {
        const std::string h = jednaMezera(hodnota);
        const auto p = text.find(h, od);
        if (p == std::string::npos) return h;
        od = p + h.size();
    }
    return {};
}

// The values of the ordinary sample precinct in the order they stand on the pages.
std::vector<std::string> hodnotyOkrsku(bool sHacky) {
    auto h = [&](const char* s, const char* bez) { return std::string(sHacky ? s : bez); };
    return {h("Praha-Libuš", "Praha-Libus"),
            h("Hlavní město Praha", "Hlavni mesto Praha"),
            "13.01. - 14.01.2023",
            "14:00",
            "22:00",
            "08:00",
            "13.01.2023",
            "14.01.2023",
            "10:15",
            "10:45",
            "529303",
            "1234",
            "876",
            "874",
            "869",
            "3854",
            h("Chyby č.: 6, 91", "Chyby c.: 6, 91"),
            h("Alois Vondráček", "Alois Vondracek"),
            h("Božena Hrubá", "Bozena Hruba"),
            "Cyril",
            h("Dana Kučerová", "Dana Kucerova"),
            "137",
            "548",
            "Emil",
            "3921",
            "7775",
            h("Ing. Jana Procházková", "Ing. Jana Prochazkova"),
            h("Marie Nováková", "Marie Novakova"),
            h("14.01.2023", "14.01.2023"),
            h("Lucie Černá", "Lucie Cerna"),
            h("Jan Novák", "Jan Novak"),
            h("Petra Svobodová", "Petra Svobodova")};
}

TEST(ZapisPdf, TextPdfNeseHodnotyVPoradi) {
    auto u = ukazkaZapisuOkrsku();
    TpreviewF okno;
    SestavZapisDoNahledu(okno, u->vstup(), true, pevneHodiny());
    const Dokument& d = okno.PrintPreview->Pages();
    ASSERT_EQ(d.size(), 2u);
    DocasnaSlozka slozka;
    const fs::path pdf = slozka.cesta() / "zapis.pdf";
    ASSERT_TRUE(zapisPdf(d, 1, 2, pdf, okno.PrintPreview->PrintJobTitle()));
    const std::string text = spust("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    EXPECT_EQ(chybiVPoradi(text, hodnotyOkrsku(true)), "") << text;
    EXPECT_NE(text.find("ZÁPIS O PRŮBĚHU A VÝSLEDKU HLASOVÁNÍ VE VOLEBNÍM OKRSKU"), std::string::npos);
    EXPECT_NE(text.find("Strana: 2/2 VX"), std::string::npos);
}

// ---- Nothing past the right margin on paper ----

struct SlovoPdf {
    double xMin, xMax;
    std::string text;
};

// The words of every page of a PDF with the right ends of their boxes, by pdftotext -bbox
// (in points).
std::vector<std::vector<SlovoPdf>> slovaPdf(const fs::path& pdf) {
    const std::string xml = spust("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
    std::vector<std::vector<SlovoPdf>> strany;
    static const QRegularExpression re(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    auto it = re.globalMatch(QString::fromStdString(xml));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            strany.emplace_back();
        } else if (!strany.empty()) {
            strany.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toStdString()});
        }
    }
    return strany;
}

// One copy of the record built into the preview, written as PDF by Qt, and read back as the
// words of its pages; empty when the PDF was not written.
std::vector<std::vector<SlovoPdf>> slovaZapisu(const UkazkaZapisu& u, std::size_t* stran = nullptr) {
    TpreviewF okno;
    SestavZapisDoNahledu(okno, u.vstup(), true, pevneHodiny());
    const Dokument& d = okno.PrintPreview->Pages();
    if (stran) *stran = d.size();
    DocasnaSlozka slozka;
    const fs::path pdf = slozka.cesta() / "zapis.pdf";
    if (!zapisPdf(d, 1, static_cast<int>(d.size()), pdf, "ZAPIS")) return {};
    return slovaPdf(pdf);
}

struct DokumentPdf {
    const char* nazev;
    std::unique_ptr<UkazkaZapisu> (*ukazka)();
};

class ZapisPdfOkrajTest : public ::testing::TestWithParam<DokumentPdf> {};

// A4 is 595 points wide; the right margin R = 190 mm is 538.58 points. Texts right-aligned at
// R may end a fraction of a point later (widths are whole tenths of a millimetre).
TEST_P(ZapisPdfOkrajTest, ZadneSlovoNekonciZaPravymOkrajem) {
    auto u = GetParam().ukazka();
    std::size_t stran = 0;
    const auto strany = slovaZapisu(*u, &stran);
    ASSERT_EQ(strany.size(), stran);
    const double mez = 1900 / 254.0 * 72 + 0.25;
    int slov = 0;
    for (std::size_t i = 0; i < strany.size(); ++i)
        for (const SlovoPdf& s : strany[i]) {
            ++slov;
            EXPECT_LE(s.xMax, mez) << "strana " << i + 1 << ": „" << s.text << "“";
        }
    EXPECT_GT(slov, 300);  // the words were really read
}

INSTANTIATE_TEST_SUITE_P(
    Ukazky, ZapisPdfOkrajTest,
    ::testing::Values(DokumentPdf{"Okrsek", &ukazkaZapisuOkrsku}, DokumentPdf{"ZvlastniOkrsek", &ukazkaZapisuZvlastni},
                      DokumentPdf{"OkrsekMaximum", [] { return ukazkaZapisuMaximum(false); }},
                      DokumentPdf{"ZvlastniOkrsekMaximum", [] { return ukazkaZapisuMaximum(true); }}),
    [](const ::testing::TestParamInfo<DokumentPdf>& i) { return std::string(i.param.nazev); });

// Five-digit votes in the thick boxes of the vote columns keep at least 1 mm from the inner edge
// of the thick line on either side (the line of width 8 stands 4 units either side of its
// column boundary: X2-X3 = 746-872 on the left, X6-X7 = 1586-1712 on the right).
TEST(ZapisPdf, PetimistneHlasyMajiVRamecekuMezeru) {
    const auto strany = slovaZapisu(*ukazkaZapisuMaximum(false));
    ASSERT_GE(strany.size(), 2u);
    const auto body = [](int x) { return x / 254.0 * 72; };
    const std::pair<int, int> sloupce[] = {{746, 872}, {1586, 1712}};
    int hlasu = 0;
    for (const SlovoPdf& s : strany[1]) {
        if (s.text.size() != 5 || s.text.find_first_not_of("0123456789") != std::string::npos) continue;
        const double stred = (s.xMin + s.xMax) / 2;
        for (const auto& [x1, x2] : sloupce) {
            if (stred < body(x1) || stred > body(x2)) continue;
            ++hlasu;
            EXPECT_GE(s.xMin - body(x1 + 4), body(10)) << s.text;
            EXPECT_GE(body(x2 - 4) - s.xMax, body(10)) << s.text;
        }
    }
    EXPECT_EQ(hlasu, 20);  // every candidate of the sample has five digits
}

// ---- Through CUPS ----

// The environment variable for the scope of the object.
class DocasnaPromenna {
public:
    DocasnaPromenna(const char* jmeno, const std::string& hodnota) : jmeno_(jmeno) {
        if (const char* p = std::getenv(jmeno)) puvodni_ = p;
        ::setenv(jmeno, hodnota.c_str(), 1);
    }
    ~DocasnaPromenna() {
        if (puvodni_)
            ::setenv(jmeno_, puvodni_->c_str(), 1);
        else
            ::unsetenv(jmeno_);
    }

private:
    const char* jmeno_;
    std::optional<std::string> puvodni_;
};

// Each copy is a job of its own with the record's text in order; the test reads back only the
// jobs it sent, by their numbers, while no other test prints to the queue.
TEST(ZapisCups, KazdaKopieJeUlohaSTextemVPoradi) {
    const ZamekFrontyPdf zamek;
    const std::string proc = frontaPdfChybi();
    ASSERT_TRUE(proc.empty()) << "Tisk přes CUPS nelze vyzkoušet: " << proc;
    CupsSZaznamem cups;
    const PouzijTiskarny pouzij(cups);

    // cups-pdf renders the pages once more; with the default renderer the text of its output
    // cannot be extracted, so this test asks for the cairo renderer as the user's option of
    // the queue, in a home folder of its own. The files land in the queue user's real home.
    DocasnaSlozka domov;
    fs::create_directories(domov.cesta() / ".cups");
    std::ofstream(domov.cesta() / ".cups" / "lpoptions") << "Dest PDF pdftops-renderer=pdftocairo\n";
    {
        DocasnaPromenna home("HOME", domov.cesta().string());
        nastavTiskarnu("PDF");
        auto u = ukazkaZapisuOkrsku();
        TpreviewF okno;
        ParametryZapisu par = u->parametry();
        par.NahledPoTisku = false;
        par.Kopie = 2;
        par.SHacky = false;  // the cups-pdf output keeps only the letters of its 8-bit fonts
        EXPECT_TRUE(TiskZapisu(okno, u->vstup(), par, pevneHodiny()));
        nastavTiskarnu("");
    }

    ASSERT_EQ(cups.vysledky.size(), 2u);
    std::vector<fs::path> soubory;
    for (const auto& r : cups.vysledky) {
        ASSERT_TRUE(r.ok) << r.chyba;
        soubory.push_back(vystupUlohy(r.idUlohy));
        ASSERT_FALSE(soubory.back().empty()) << "cups-pdf nevytvořil výstup úlohy " << r.idUlohy;
    }
    EXPECT_NE(cups.vysledky[0].idUlohy, cups.vysledky[1].idUlohy);
    for (const auto& f : soubory) {
        const QString cesta = QString::fromStdString(f.string());
        const std::string info = spust("pdfinfo", {cesta});
        const auto titulek = info.find("Title:");
        ASSERT_NE(titulek, std::string::npos) << info;
        EXPECT_NE(info.substr(titulek, info.find('\n', titulek) - titulek).find("ZAPIS"), std::string::npos) << info;
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
        const std::string text = spust("pdftotext", {"-layout", cesta, "-"});
        EXPECT_EQ(chybiVPoradi(text, hodnotyOkrsku(false)), "") << text;
        EXPECT_NE(text.find("Strana: 1/2 VX"), std::string::npos);
        std::error_code ec;
        fs::remove(f, ec);
    }
}

}  // namespace
}  // namespace vx::tisk
