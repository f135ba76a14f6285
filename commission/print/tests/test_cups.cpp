// Real printing through CUPS: the protocol and the test page printed to the PDF queue that the
// set-up provides (scripts/setup.sh), checked with pdfinfo and pdftotext; a missing printer, an
// lp that refuses the job, an lp that never answers and a missing lp give Czech messages.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <fstream>
#include <thread>

#include "common/okna/dialogy.h"
#include "common/tisk/pisma.h"
#include "common/tisk/tests/cups.h"
#include "common/tisk/tests/pomocne_tisku.h"
#include "common/tisk/previewf.h"
#include "common/tisk/tiskarna.h"
#include "tests/podpora/protokol_ukazky.h"
#include "commission/print/ulohy.h"

namespace vx::tisk {
namespace {

namespace fs = std::filesystem;

// Each test needs the PDF queue. SetUp fails with the reason frontaPdfChybi gives when the queue
// is missing, and points printing at kFronta; TearDown clears the printer setting. Members are
// built in declaration order, so cups exists before pouzij is built with it, and dialogy before
// pouzijDialogy.
class Cups : public ::testing::Test {
protected:
    ZamekFrontyPdf zamek;
    void SetUp() override {
        const std::string proc = frontaPdfChybi();
        ASSERT_TRUE(proc.empty()) << "Tisk přes CUPS nelze vyzkoušet: " << proc;
        nastavTiskarnu(kFronta);
    }
    void TearDown() override { nastavTiskarnu(""); }

    CupsSZaznamem cups;
    PouzijTiskarny pouzij{cups};
    ui::TestovaciDialogy dialogy;
    ui::PouzijDialogy pouzijDialogy{dialogy};
    TpreviewF okno;
};

// Passes when the page size pdfinfo reports names A4 and its first number, the width, is smaller
// than the second, the height.
void ocekavejA4NaVysku(const fs::path& pdf) {
    const std::string velikost = test::pdfinfo(pdf, "Page size");
    EXPECT_NE(velikost.find("(A4)"), std::string::npos) << velikost;
    double w = 0, h = 0;
    ASSERT_EQ(std::sscanf(velikost.c_str(), "%lf x %lf", &w, &h), 2) << velikost;
    EXPECT_LT(w, h) << "na výšku: " << velikost;
}

TEST_F(Cups, ProtokolNaDvouStranachVytisknutyDoPdfFronty) {
    TZaznamyOkrsku k;
    naplnUkazku(k, 45, true);
    SestavProtokolDoNahledu(okno, k, true);
    // The protocol built from this sample must fill exactly two pages, so both the first title and
    // the continuation title are printed.
    ASSERT_EQ(okno.PrintPreview->TotalPages(), 2);

    // what goes to the printer: Qt's own PDF, whose text can be read back
    test::DocasnaSlozka d;
    ASSERT_TRUE(zapisPdf(okno.PrintPreview->Pages(), 1, 2, d.cesta() / "vypis.pdf", "VYPIS"));
    // pdftotext keeps the words, not the exact runs of spaces
    auto jednaMezera = [](const std::string& s) {
        std::string v;
        // A space is kept only when the last kept character is not a space, so each run of spaces
        // collapses to one.
        for (const char c : s)
            if (c != ' ' || v.empty() || v.back() != ' ') v += c;
        return v;
    };
    const std::string text = jednaMezera(test::pdftext(d.cesta() / "vypis.pdf"));
    // The first title ends in a newline so it matches the first page's title and not the start of
    // the continuation title. Every text must be found except the no-errors line, which must be
    // absent because the sample has errors.
    for (const char* t : {"PROTOKOL O KONTROLÁCH ZA OKRSEK\n", "PROTOKOL O KONTROLÁCH ZA OKRSEK - pokračování",
                          "List č.: 1", "List č.: 2", "Identifikace okrsku: 529303 2 6 Praha-Libuš",
                          "39 - Neúplné údaje o členech okrskové volební komise Nalezené problémy:",
                          "Nebyly zjištěny žádné chyby", "Datum: ", "529303 - 2 VX 1. kolo"})
        EXPECT_EQ(text.find(t) != std::string::npos, std::string(t) != "Nebyly zjištěny žádné chyby") << t;

    okno.TiskBtnClick();
    // Google Test evaluates the streamed message only on failure, when at least one dialog was
    // shown, so front() is then called on a non-empty list.
    EXPECT_TRUE(dialogy.zobrazene().empty()) << dialogy.zobrazene().front().text;
    ASSERT_EQ(cups.vysledky.size(), 1u);
    ASSERT_TRUE(cups.vysledky[0].ok) << cups.vysledky[0].chyba;
    ASSERT_GT(cups.vysledky[0].idUlohy, 0);
    const fs::path pdf = vystupUlohy(cups.vysledky[0].idUlohy);
    ASSERT_FALSE(pdf.empty()) << "cups-pdf nevytvořil výstup úlohy " << cups.vysledky[0].idUlohy;
    // The job title given to lp decides the start of the file name cups-pdf writes.
    EXPECT_EQ(pdf.filename().string().rfind("VYPIS", 0), 0u) << pdf;  // named after the job title
    EXPECT_EQ(test::pdfinfo(pdf, "Pages"), "2");
    ocekavejA4NaVysku(pdf);
    EXPECT_NE(test::pdfinfo(pdf, "Title").find("VYPIS"), std::string::npos);
    EXPECT_FALSE(test::pdftext(pdf).empty());
    fs::remove(pdf);
}

TEST_F(Cups, ZkusebniStranaPrimymTiskemJakoJednaUloha) {
    TZaznamyOkrsku k;
    naplnUkazku(k, 0, false);
    const VstupZkusebniStrany vstup = vstupZkusebniStrany(okno, k.Stanice, kUkazkaDnyVoleb, Adresare{".", ".", "."});
    EXPECT_EQ(vstup.tiskarna, kFronta);
    // With direct print on, building the preview sends the job at once without TiskBtnClick. The
    // mode is switched off again afterwards.
    okno.PrintPreview->setDirectPrint(true);
    SestavZkusebniStranuDoNahledu(okno, vstup, true);
    okno.PrintPreview->setDirectPrint(false);
    ASSERT_EQ(cups.vysledky.size(), 1u);
    ASSERT_TRUE(cups.vysledky[0].ok) << cups.vysledky[0].chyba;
    const fs::path pdf = vystupUlohy(cups.vysledky[0].idUlohy);
    ASSERT_FALSE(pdf.empty()) << "cups-pdf nevytvořil výstup úlohy " << cups.vysledky[0].idUlohy;
    EXPECT_EQ(pdf.filename().string().rfind("VXTEST", 0), 0u) << pdf;
    EXPECT_EQ(test::pdfinfo(pdf, "Pages"), "1");
    ocekavejA4NaVysku(pdf);
    fs::remove(pdf);
}

TEST_F(Cups, ChybejiciTiskarnaDaZpravuSJejimJmenem) {
    // Replaces the printer SetUp chose for this test; TearDown clears it afterwards.
    nastavTiskarnu("Neexistujici_tiskarna");
    okno.ZacatekTisku();
    okno.VratCanvas().TextOut(200, 200, "x");
    okno.KonecTisku();
    // Printing to a printer missing from the system shows one dialog with the message built for
    // that printer's name.
    okno.TiskBtnClick();
    ASSERT_EQ(dialogy.zobrazene().size(), 1u);
    EXPECT_EQ(dialogy.zobrazene()[0].text, zpravaNeniTiskarna("Neexistujici_tiskarna"));
    EXPECT_NE(dialogy.zobrazene()[0].text.find("„Neexistujici_tiskarna“ není v systému k dispozici"),
              std::string::npos);
}

// lp replaced by a script of our own in a folder put first on PATH.
class FalesneLp {
public:
    // Saves PATH for the destructor. With a script, lp is written into the temporary folder, made
    // executable, and the folder is put in front of the old PATH. With an empty script, PATH
    // becomes just the empty folder, so no lp can be found.
    explicit FalesneLp(const std::string& skript) : puvodni_(qgetenv("PATH")) {
        if (!skript.empty()) {
            const fs::path lp = slozka_.cesta() / "lp";
            std::ofstream(lp) << "#!/bin/sh\n" << skript << "\n";
            fs::permissions(lp, fs::perms::owner_all);
        }
        qputenv("PATH", QByteArray::fromStdString(slozka_.cesta().string()) + (skript.empty() ? "" : ":" + puvodni_));
    }
    // Restores the PATH saved at construction.
    ~FalesneLp() { qputenv("PATH", puvodni_); }

private:
    test::DocasnaSlozka slozka_;
    QByteArray puvodni_;
};

TEST_F(Cups, SelhaniNeboMlceniLpDaCeskouZpravuANezasekneSe) {
    test::DocasnaSlozka d;
    const fs::path soubor = d.cesta() / "a.pdf";
    std::ofstream(soubor) << "%PDF-1.4\n";
    const UlohaTisku u{kFronta, "VYPIS", 1, soubor, 1};
    struct P {
        std::string skript;
        std::string cast;
    };
    // Three lp behaviours are checked. An error exit with a message on stderr must show that
    // message, and a script that sleeps 30 s must be cut off by the 1 s limit of CupsTiskarny(1).
    // A missing lp must say that CUPS is not available.
    for (const P& p :
         {P{"echo 'lp: Error - The printer or class does not exist.' >&2; exit 1",
            "Tiskárna „PDF“ úlohu „VYPIS“ nepřijala.\r\rHlášení tiskového systému: lp: Error - The printer "
            "or class does not exist."},
          P{"exec sleep 30", "Tiskárna „PDF“ nepřevzala úlohu „VYPIS“ v časovém limitu 1 s."},
          P{"", "tiskový systém CUPS (příkaz lp) není k dispozici"}}) {
        FalesneLp lp(p.skript);
        const VysledekTisku r = CupsTiskarny(1).tiskni(u);
        EXPECT_FALSE(r.ok) << p.skript;
        EXPECT_NE(r.chyba.find(p.cast), std::string::npos) << r.chyba;
    }
}

}  // namespace
}  // namespace vx::tisk
