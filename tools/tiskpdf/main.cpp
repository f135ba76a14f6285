// vx_tiskpdf DOKUMENT VYSTUP.pdf [volby]
//   DOKUMENT: protokol | zkusebni | zapis | zapis-zvlastni (record T/1a / T/1b)
//             | zapis-maximum | zapis-zvlastni-maximum (the record with the longest values)
//   --chyb N         number of errors in the protocol (default 3)
//   --dlouha         the first error has a message of about 150 characters
//   --bez-hacku      print without diacritics
//   --clenu N        record of the vote: N other commission members (signature lines)
//   --tiskarna JMENO printer name shown on the test page
//   --nahled SOUBOR.png  also save a picture of the preview window
//   --zoom 50|100|sirka|strana|1000   zoom of that picture (default sirka)
//   --strana N       page shown in that picture (default 1)
//   --velikost WxH   size of the preview window for that picture (default 801x412)
//   --okno           then show the preview window until it is closed (for screenshots)
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/okna/okna.h"
#include "common/tisk/pisma.h"
#include "common/tisk/tiskarna.h"
#include "tests/podpora/protokol_ukazky.h"
#include "commission/print/ulohy.h"
#include "commission/print/zapisnahled.h"
#include "tests/podpora/zapis_ukazky.h"

namespace {

int pouziti() {
    std::fprintf(stderr,
                 "použití: vx_tiskpdf protokol|zkusebni|zapis|zapis-zvlastni|zapis-maximum|zapis-zvlastni-maximum "
                 "VYSTUP.pdf [--chyb N] [--dlouha] [--bez-hacku] [--clenu N]\n"
                 "         [--tiskarna JMENO] [--nahled OBRAZEK.png] [--zoom 50|100|sirka|strana|1000]\n"
                 "         [--strana N] [--velikost SxV] [--okno]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vx::ui::vzhledOken();
    if (argc < 3) return pouziti();
    const std::string dokument = argv[1];
    const std::string vystup = argv[2];
    int chyb = 3;
    int clenu = -1;
    bool dlouha = false, sHacky = true;
    std::string nahled, zoom = "sirka";
    int strana = 1, sirka = 801, vyska = 412;
    bool ukazOkno = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        auto dalsi = [&]() -> std::string {
            if (i + 1 >= argc) std::exit(pouziti());
            return argv[++i];
        };
        if (a == "--chyb")
            chyb = std::atoi(dalsi().c_str());
        else if (a == "--dlouha")
            dlouha = true;
        else if (a == "--bez-hacku")
            sHacky = false;
        else if (a == "--clenu")
            clenu = std::atoi(dalsi().c_str());
        else if (a == "--tiskarna")
            vx::tisk::nastavTiskarnu(dalsi());
        else if (a == "--nahled")
            nahled = dalsi();
        else if (a == "--zoom")
            zoom = dalsi();
        else if (a == "--strana")
            strana = std::atoi(dalsi().c_str());
        else if (a == "--okno")
            ukazOkno = true;
        else if (a == "--velikost") {
            const std::string v = dalsi();
            if (std::sscanf(v.c_str(), "%dx%d", &sirka, &vyska) != 2) return pouziti();
        } else
            return pouziti();
    }

    vx::TZaznamyOkrsku k;
    vx::tisk::naplnUkazku(k, chyb, dlouha);
    vx::tisk::TpreviewF okno;
    okno.resize(sirka, vyska);
    if (dokument == "protokol") {
        vx::tisk::SestavProtokolDoNahledu(okno, k, sHacky);
    } else if (dokument == "zkusebni") {
        const vx::Adresare adr{".", ".", "."};
        vx::tisk::SestavZkusebniStranuDoNahledu(
            okno, vx::tisk::vstupZkusebniStrany(okno, k.Stanice, vx::tisk::kUkazkaDnyVoleb, adr), sHacky);
    } else if (dokument.starts_with("zapis")) {
        std::unique_ptr<vx::tisk::UkazkaZapisu> u;
        if (dokument == "zapis")
            u = vx::tisk::ukazkaZapisuOkrsku();
        else if (dokument == "zapis-zvlastni")
            u = vx::tisk::ukazkaZapisuZvlastni();
        else if (dokument == "zapis-maximum")
            u = vx::tisk::ukazkaZapisuMaximum(false);
        else if (dokument == "zapis-zvlastni-maximum")
            u = vx::tisk::ukazkaZapisuMaximum(true);
        else
            return pouziti();
        if (clenu >= 0) {
            u->k.Komise.clear();
            for (int i = 1; i <= clenu; ++i) u->k.Komise.push_back("Člen komise č. " + std::to_string(i));
        }
        vx::tisk::SestavZapisDoNahledu(okno, u->vstup(), sHacky);
    } else {
        return pouziti();
    }

    const auto& stranky = okno.PrintPreview->Pages();
    if (!vx::tisk::zapisPdf(stranky, 1, static_cast<int>(stranky.size()), vystup, okno.PrintPreview->PrintJobTitle())) {
        std::fprintf(stderr, "vx_tiskpdf: soubor %s nelze zapsat\n", vystup.c_str());
        return 1;
    }
    std::printf("%s: %zu stran\n", vystup.c_str(), stranky.size());

    if (!nahled.empty()) {
        okno.show();
        const int index = zoom == "50" ? 0 : zoom == "100" ? 1 : zoom == "sirka" ? 2 : zoom == "strana" ? 3 : 4;
        okno.zoomCB->setCurrentIndex(index);
        okno.zoomCBChange(index);
        for (int i = 1; i < strana; ++i) okno.nextSBClick();
        QApplication::processEvents();
        if (!okno.grab().save(QString::fromStdString(nahled))) {
            std::fprintf(stderr, "vx_tiskpdf: obrázek %s nelze zapsat\n", nahled.c_str());
            return 1;
        }
        std::printf("%s\n", nahled.c_str());
    }
    if (ukazOkno) {
        std::fflush(stdout);
        return okno.exec() >= 0 ? 0 : 1;
    }
    return 0;
}
