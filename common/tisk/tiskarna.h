#pragma once
// The printer side: the list of printers, the default printer, the printer chosen in the main
// menu, and sending a print file to a printer as one job. The program talks to CUPS; tests
// install a printer side of their own.
#include <filesystem>
#include <string>
#include <vector>

namespace vx::tisk {

struct UlohaTisku {
    std::string tiskarna;  // queue name
    std::string titulek;   // job title
    int kopie = 1;
    std::filesystem::path soubor;  // the PDF to print
    int stran = 0;                 // number of pages in it (for messages and tests)
};

struct VysledekTisku {
    bool ok = false;
    std::string chyba;  // Czech, names the printer and what failed
    int idUlohy = 0;    // job number at the printer side, when known
};

class Tiskarny {
public:
    virtual ~Tiskarny() = default;
    virtual std::vector<std::string> seznam() = 0;
    virtual std::string vychozi() = 0;  // empty when there is none
    virtual VysledekTisku tiskni(const UlohaTisku& u) = 0;
};

// CUPS: the queues Qt sees, the default destination, and "lp" to submit a job. A job that
// the printer side neither takes nor refuses within `limitSekund` is given up with a message.
class CupsTiskarny : public Tiskarny {
public:
    explicit CupsTiskarny(int limitSekund = 30) : limit_(limitSekund) {}
    std::vector<std::string> seznam() override;
    std::string vychozi() override;
    VysledekTisku tiskni(const UlohaTisku& u) override;

private:
    int limit_;
};

// The printer side in use (CUPS unless a test installed another); returns the previous one.
Tiskarny& tiskarny();
Tiskarny* nastavTiskarny(Tiskarny* t);

// The printer chosen in the main menu ("Výběr tiskárny"); empty chooses the default printer.
void nastavTiskarnu(const std::string& jmeno);
// The printer of the next job: the chosen one, or the default one; empty when there is none.
std::string vybranaTiskarna();

// Czech texts of the failures.
std::string zpravaZadnaTiskarna();
std::string zpravaNeniTiskarna(const std::string& jmeno);

// A test installs its printer side for the scope of this object.
class PouzijTiskarny {
public:
    explicit PouzijTiskarny(Tiskarny& t) : predchozi_(nastavTiskarny(&t)) {}
    ~PouzijTiskarny() { nastavTiskarny(predchozi_); }
    PouzijTiskarny(const PouzijTiskarny&) = delete;
    PouzijTiskarny& operator=(const PouzijTiskarny&) = delete;

private:
    Tiskarny* predchozi_;
};

}  // namespace vx::tisk
