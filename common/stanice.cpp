#include "stanice.h"

#include <algorithm>
#include <cstring>

#include "chyby_io.h"
#include "soubory.h"
#include "zaznam.h"

namespace vx {

std::array<std::uint8_t, kVelikostStanice> zakodujStanici(const TStanice& s) {
    Zaznam z(kVelikostStanice);
    z.setText(0, 2, s.Stanice);
    z.setText(3, 3, s.CisloPM);
    z.setText(7, 40, s.Nazev);
    z.setText(48, 6, s.Obec);
    z.setI32(56, s.Okrsek);
    z.setText(60, 4, s.Okres);
    z.setText(65, 25, s.NazevOkresu);
    z.setText(91, 1, s.Kolo);
    z.setText(93, 32, s.MD5Prog);
    z.setText(126, 32, s.MD5Pristupy);
    z.setText(159, 10, s.Rezerva1);
    std::copy(s.Rezerva2.begin(), s.Rezerva2.end(), z.bajty().begin() + 170);
    z.setText(221, 3, s.PriponaFontu);
    z.setText(225, 2, s.KodSystemu);
    z.setText(228, 1, s.Stav);
    std::array<std::uint8_t, kVelikostStanice> a{};
    std::copy(z.bajty().begin(), z.bajty().end(), a.begin());
    return a;
}

TStanice dekodujStanici(std::span<const std::uint8_t> bajty) {
    const Zaznam z(bajty.first(kVelikostStanice));
    TStanice s;
    s.Stanice = z.text(0, 2);
    s.CisloPM = z.text(3, 3);
    s.Nazev = z.text(7, 40);
    s.Obec = z.text(48, 6);
    s.Okrsek = z.i32(56);
    s.Okres = z.text(60, 4);
    s.NazevOkresu = z.text(65, 25);
    s.Kolo = z.text(91, 1);
    s.MD5Prog = z.text(93, 32);
    s.MD5Pristupy = z.text(126, 32);
    s.Rezerva1 = z.text(159, 10);
    std::copy_n(bajty.begin() + 170, s.Rezerva2.size(), s.Rezerva2.begin());
    s.PriponaFontu = z.text(221, 3);
    s.KodSystemu = z.text(225, 2);
    s.Stav = z.text(228, 1);
    return s;
}

bool jeZvlastniOkrsek(const TStanice& s) { return s.Obec == "999997" || s.CisloPM == "999"; }

char pismenoKola(const TStanice& s) { return s.Kolo == "1" ? 'R' : 'Z'; }

TStanice NactiStanici(const Adresare& adr) {
    const SouborZaznamu f(najdi(adr.data, kSouborStanice), kVelikostStanice);
    return dekodujStanici(f.zaznam(0));
}

void ZapisStav(const Adresare& adr, TStanice& stanice, std::string_view stav) {
    const fs::path cesta = najdi(adr.stanice, kSouborStanice);
    std::vector<std::uint8_t> obsah = nactiSoubor(cesta);
    if (obsah.size() < kVelikostStanice)
        throw ChybaIO(cesta, "čtení za koncem souboru (soubor je prázdný nebo zkrácený)");
    Zaznam z(std::span<const std::uint8_t>(obsah).first(kVelikostStanice));
    z.setText(228, 1, stav);
    // A state already stored leaves the file as it is: every rewrite waits for the disk.
    if (!std::equal(z.bajty().begin(), z.bajty().end(), obsah.begin())) {
        std::copy(z.bajty().begin(), z.bajty().end(), obsah.begin());
        zapisBezpecne(cesta, obsah);
    }
    stanice = dekodujStanici(obsah);
}

void ZapisStanici(const fs::path& soubor, const TStanice& s) {
    const auto b = zakodujStanici(s);
    zapisBezpecne(soubor, b);
}

namespace {
bool jeProstyNazevSlozky(const std::string& a) {
    if (a.empty() || a == "." || a == "..") return false;
    return a.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
}  // namespace

VolbaAdresaru ZvolAdresare(const fs::path& programovySoubor, const std::vector<std::string>& argumenty) {
    VolbaAdresaru v;
    const fs::path program = programovySoubor.parent_path();
    const fs::path data = najdi(program, "data");
    v.adresare.program = program;
    v.adresare.data = data;
    if (existuje(program, "stanice.rcd")) {
        v.adresare.stanice = program;
        v.ok = true;
        return v;
    }
    v.titulek = std::string(kTitulekSpusteni);
    if (argumenty.size() == 1) {
        const std::string& arg = argumenty[0];
        if (jeProstyNazevSlozky(arg)) {
            const fs::path okrsek = najdi(data, arg);
            v.adresare.stanice = okrsek;
            v.adresare.data = okrsek;
            std::error_code ec;
            if (fs::is_directory(okrsek, ec) && existuje(okrsek, kSouborStanice)) {
                v.ok = true;
                v.titulek.clear();
                return v;
            }
        }
        v.zprava = std::string(kZpravaNenalezenKonfig);
        return v;
    }
    v.zprava = std::string(kZpravaSpousteni);
    return v;
}

}  // namespace vx
