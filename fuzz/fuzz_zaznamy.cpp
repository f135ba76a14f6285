// Every record file of an installation: the first byte chooses the file, the rest is its
// content as it lies on the disk.
//
// For every whole record: decoded, encoded and decoded again is the same record.
// For the files the programs read and write whole: the file reader gives the decoded records,
// and what it read, written by the file writer and read again, is the same. Besides:
//   STANICE.RCD  recording a state changes the state field and no other byte of the file;
//   KANDIDAT.RCD the candidate table holds record i in slot i, placeholders after the last;
//   OKRSKY.RCD   a municipality code read from a record is found;
//   VXRVOK.RCD   the voters of a precinct are those of its last record;
//   MONITOR.RCD  a record appended is the file's new last record.
// Readers may refuse only with the Czech file error.
#include <algorithm>
#include <functional>

#include "common/ciselniky.h"
#include "common/cischyb.h"
#include "common/hlasovani.h"
#include "common/soubory.h"
#include "common/stanice.h"
#include "common/text1250.h"
#include "installer/prevod.h"
#include "fuzz/spolecne.h"

using namespace vx;
using namespace vx::instalator;
using namespace vx::fuzz;

namespace {

using Bajty = std::vector<std::uint8_t>;
using Zaznam = std::span<const std::uint8_t>;

// Counts whole records only, so a trailing partial record is ignored: 250 bytes of 100-byte
// records give 2.
std::size_t pocet(std::size_t velikost, std::size_t zaznam) { return velikost / zaznam; }

// Decodes each whole record, encodes it, and requires the encoding to be exactly one record long
// and to decode to the same value. Only decoded values are compared, never the encoded bytes with
// the file's, so a record whose bytes encode differently still passes.
template <typename T, typename Dekoduj, typename Zakoduj>
void kolecko(std::span<const std::uint8_t> soubor, std::size_t velikostZaznamu, Dekoduj dekoduj, Zakoduj zakoduj,
             const char* co) {
    // Written as i + size <= total so that nothing underflows when the file is shorter than a
    // record. With 250 bytes and 100-byte records, i takes 0 and 100, then stops at 200 because
    // 300 exceeds 250.
    for (std::size_t i = 0; i + velikostZaznamu <= soubor.size(); i += velikostZaznamu) {
        const T d = dekoduj(soubor.subspan(i, velikostZaznamu));
        const auto b = zakoduj(d);
        VX_PLATI(b.size() == velikostZaznamu,
                 std::string(co) + ": zakódovaný záznam má " + std::to_string(b.size()) + " B");
        VX_PLATI(dekoduj(Zaznam(b)) == d, std::string(co) + ": záznam " + std::to_string(i / velikostZaznamu) + " " +
                                              ukaz(jakoText(soubor.subspan(i, velikostZaznamu))) +
                                              " se po zakódování přečetl jinak");
    }
}

// The windows-1250 bytes of a counted text at `offset` of a record, as the file holds them.
std::string_view surovyText(Zaznam r, std::size_t offset, std::size_t n) {
    // The byte at offset is the length. It is capped at n and the text starts one byte later: a
    // length byte of 9 with n = 6 yields the 6 bytes after it.
    return jakoText(r.subspan(offset + 1, std::min<std::size_t>(r[offset], n)));
}

// Little-endian: the loop runs from byte offset+3 down to offset, so the last byte ends up lowest.
// Bytes 01 00 00 00 give 1, and FF FF FF FF give -1 through the signed cast.
std::int32_t surovyI32(Zaznam r, std::size_t offset) {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = (u << 8) | r[offset + static_cast<std::size_t>(k)];
    return static_cast<std::int32_t>(u);
}

// True only for the file error. Any other exception escapes and fails the run, which is how
// "readers may refuse only with the Czech file error" is enforced.
template <typename F>
bool odmitne(F f) {
    try {
        f();
        return false;
    } catch (const ChybaIO&) {
        return true;
    }
}

// The loader must refuse exactly when the file holds less than one record. Otherwise it must agree
// with decoding the first record.
void stanice(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<TStanice>(obsah, kVelikostStanice, dekodujStanici, zakodujStanici, "STANICE.RCD");
    const Adresare adr{p, p, p};
    zapis(p / std::string(kSouborStanice), jakoText(obsah));
    TStanice s;
    const bool kratky = obsah.size() < kVelikostStanice;
    VX_PLATI(odmitne([&] { s = NactiStanici(adr); }) == kratky,
             "NactiStanici a soubor o " + std::to_string(obsah.size()) + " B");
    if (kratky) return;
    VX_PLATI(s == dekodujStanici(obsah), "NactiStanici dal jiný záznam než dekódování");

    // Works on a copy, so the change ZapisStav makes to the record in memory can be checked
    // against the same expected value as the file.
    TStanice poZapisu = s;
    ZapisStav(adr, poZapisu, StavStanice::Porizeno);
    const Bajty nove = cti(p / std::string(kSouborStanice));
    VX_PLATI(nove.size() == obsah.size(), "ZapisStav změnil délku souboru");
    // The whole file is compared, not only the first record, so bytes after the record must also
    // stay as they were. Only bytes 228 and 229 may differ.
    for (std::size_t i = 0; i < nove.size(); ++i)
        if (i != 228 && i != 229)
            VX_PLATI(nove[i] == obsah[i], "ZapisStav změnil bajt " + std::to_string(i) + " mimo stav");
    TStanice ocekavana = s;
    ocekavana.Stav = StavStanice::Porizeno;
    VX_PLATI(dekodujStanici(nove) == ocekavana && poZapisu == ocekavana,
             "po ZapisStav není stav N nebo jiné pole změněno");
}

void kandidati(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<TKandidat>(obsah, kVelikostKandidata, dekodujKandidata, zakodujKandidata, "KANDIDAT.RCD");
    const Adresare adr{p, p, p};
    zapis(p / std::string(kSouborKandidatu), jakoText(obsah));
    // PocetKandidatu must refuse exactly when there is no whole record, and otherwise count whole
    // records only.
    const std::size_t n = pocet(obsah.size(), kVelikostKandidata);
    int pocetKandidatu = -1;
    VX_PLATI(odmitne([&] { pocetKandidatu = PocetKandidatu(adr); }) == (n == 0), "PocetKandidatu a prázdný soubor");
    if (n > 0) VX_PLATI(pocetKandidatu == static_cast<int>(n), "PocetKandidatu " + std::to_string(pocetKandidatu));
    TKandidati tabulka;
    NactiKandidaty(adr, tabulka);
    // Checks both direct indexing and VratKandidata, which takes the 1-based number i + 1. Slots
    // past the file's records must hold the dashed placeholder.
    for (std::size_t i = 0; i < tabulka.size(); ++i) {
        const TKandidat ocekavany = i < n ? dekodujKandidata(obsah.subspan(i * kVelikostKandidata, kVelikostKandidata))
                                          : TKandidat{"--", std::string(15, '-'), std::string(20, '-')};
        VX_PLATI(tabulka[i] == ocekavany && VratKandidata(tabulka, static_cast<int>(i) + 1) == ocekavany,
                 "slot " + std::to_string(i + 1) + " kandidátů");
    }
}

void obce(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<TObec>(obsah, kVelikostObce, dekodujObec, zakodujObec, "OKRSKY.RCD");
    const Adresare adr{p, p, p};
    zapis(p / std::string(kSouborObci), jakoText(obsah));
    const std::size_t n = pocet(obsah.size(), kVelikostObce);
    // The probe's answer is ignored; it only shows whether the reader refuses. That must happen
    // exactly when no whole record exists.
    VX_PLATI(odmitne([&] { JeObec(adr, "\x01"); }) == (n == 0), "JeObec a prázdný soubor");
    for (std::size_t i = 0; i < n; ++i) {
        const Zaznam r = obsah.subspan(i * kVelikostObce, kVelikostObce);
        const std::string kod = dekodujObec(r).Obec;
        // Skips records whose decoded code does not convert back to the same raw bytes. Such a
        // code could not be looked up by those bytes.
        if (do1250(kod) != surovyText(r, 0, 6)) continue;  // a byte with no character: not a code
        VX_PLATI(JeObec(adr, kod), "obec " + ukaz(kod) + " záznamu " + std::to_string(i) + " nenalezena");
    }
}

void volici(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<TVolici>(obsah, kVelikostVolicu, dekodujVolice, zakodujVolice, "VXRVOK.RCD");
    const Adresare adr{p, p, p};
    zapis(p / std::string(kSouborVolicu), jakoText(obsah));
    const std::size_t n = pocet(obsah.size(), kVelikostVolicu);
    for (std::size_t i = 0; i < n; ++i) {
        const Zaznam r = obsah.subspan(i * kVelikostVolicu, kVelikostVolicu);
        const std::string kod = dekodujVolice(r).Obec;
        if (do1250(kod) != surovyText(r, 0, 6)) continue;
        std::int32_t ocekavano = 0;
        // Later matches overwrite earlier ones, so the expected count comes from the last record
        // whose raw code and 32-bit value at offset 8 both match the queried record. The count is
        // read at offset 12.
        for (std::size_t j = 0; j < n; ++j) {
            const Zaznam s = obsah.subspan(j * kVelikostVolicu, kVelikostVolicu);
            if (surovyText(s, 0, 6) == surovyText(r, 0, 6) && surovyI32(s, 8) == surovyI32(r, 8))
                ocekavano = surovyI32(s, 12);
        }
        const std::int32_t v = PocetVolicu(adr, kod, surovyI32(r, 8));
        VX_PLATI(v == ocekavano, "PocetVolicu " + std::to_string(v) + " místo " + std::to_string(ocekavano));
    }
    // An empty file is not refused here: any query must simply give 0.
    if (n == 0) VX_PLATI(PocetVolicu(adr, "1", 1) == 0, "PocetVolicu z prázdného souboru");
}

void hlasovani(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<THlasovani>(obsah, kVelikostHlasovani, dekodujHlasovani, zakodujHlasovani, "HLASO.RCD");
    const Adresare adr{p, p, p};
    zapis(p / std::string(kSouborHlasovani), jakoText(obsah));
    THlasovani h;
    // Like the station file, the vote record is refused exactly when it is shorter than one
    // record.
    const bool kratky = obsah.size() < kVelikostHlasovani;
    VX_PLATI(odmitne([&] { h = NactiHlasovani(adr); }) == kratky, "NactiHlasovani a krátký soubor");
    if (kratky) return;
    VX_PLATI(h == dekodujHlasovani(obsah), "NactiHlasovani dal jiný záznam");
    UlozHlasovani(adr, h);
    // Saving writes exactly one record, so any trailing bytes of the input are dropped.
    VX_PLATI(fs::file_size(p / std::string(kSouborHlasovani)) == kVelikostHlasovani, "HLASO.RCD po uložení");
    VX_PLATI(NactiHlasovani(adr) == h, "záznam hlasování se po uložení přečetl jinak");
    // Without KOMISE.RCD the list is left as it was or the file error says why.
    TKomise komise{"x"};
    const bool odmitnuto = odmitne([&] { NactiSeznamKomise(adr, h, komise); });
    VX_PLATI(odmitnuto || komise == TKomise{"x"} || komise.size() == static_cast<std::size_t>(PritomnychClenu(h) % 256),
             "seznam členů bez souboru");
}

void komise(const fs::path& p, std::span<const std::uint8_t> obsah) {
    const Adresare adr{p, p, p};
    zapis(p / std::string(kSouborKomise), jakoText(obsah));
    TKomise k;
    NactiKomisi(adr, k);
    // NactiKomisi keeps at most 255 members and whole records only. Each member is compared with
    // the record's text, read with a limit of 50.
    const std::size_t n = std::min<std::size_t>(pocet(obsah.size(), kVelikostClena), 255);
    VX_PLATI(k.size() == n, "NactiKomisi: " + std::to_string(k.size()) + " členů místo " + std::to_string(n));
    for (std::size_t i = 0; i < n; ++i)
        VX_PLATI(k[i] == ctiText(obsah.subspan(i * kVelikostClena, kVelikostClena), 50), "člen " + std::to_string(i));
    // An empty list is not saved back, so the round trip is checked only for a non-empty one.
    if (k.empty()) return;
    UlozKomisi(adr, k);
    TKomise zpet;
    NactiKomisi(adr, zpet);
    VX_PLATI(zpet == k, "seznam členů se po uložení přečetl jinak");
}

void monitor(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<TMonitor>(obsah, kVelikostMonitoru, dekodujMonitor, zakodujMonitor, "MONITOR.RCD");
    // Appending needs one decoded record, so inputs shorter than a record are skipped.
    if (obsah.size() < kVelikostMonitoru) return;
    const TMonitor m = dekodujMonitor(obsah);
    const fs::path soubor = p / std::string(kSouborMonitor);
    zapis(soubor, jakoText(obsah));
    PridejMonitor(p, m);
    const Bajty nove = cti(soubor);
    // A tail shorter than a record (an append the power cut off) goes; the whole records stay.
    const auto cele = static_cast<std::ptrdiff_t>(obsah.size() - obsah.size() % kVelikostMonitoru);
    VX_PLATI(nove.size() == static_cast<std::size_t>(cele) + kVelikostMonitoru &&
                 std::equal(obsah.begin(), obsah.begin() + cele, nove.begin()),
             "PridejMonitor nepřipojil jeden záznam za celé záznamy");
    // The new last record must decode to the record that was appended.
    VX_PLATI(dekodujMonitor(Zaznam(nove).last(kVelikostMonitoru)) == m, "připojený záznam se přečetl jinak");
}

void chyby(const fs::path& p, std::span<const std::uint8_t> obsah) {
    kolecko<TChybaInfo>(obsah, kVelikostChybaInfo, dekodujChybaInfo, zakodujChybaInfo, "CISCHYB.RCD");
    const fs::path soubor = p / std::string(kSouborCiselnikuChyb);
    zapis(soubor, jakoText(obsah));
    const std::vector<TChybaInfo> c = nactiChybaInfo(soubor);
    // The reader must give one entry for each whole record. Rewriting and rereading must give the
    // same entries.
    VX_PLATI(c.size() == pocet(obsah.size(), kVelikostChybaInfo), "nactiChybaInfo: počet záznamů");
    zapisChybaInfo(soubor, c);
    VX_PLATI(nactiChybaInfo(soubor) == c, "číselník chyb se po uložení přečetl jinak");
}

}  // namespace

// An empty input has no selector byte and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost) {
    if (velikost == 0) return 0;
    const fs::path& p = cista();
    const std::span<const std::uint8_t> obsah(data + 1, velikost - 1);
    // The selector is taken modulo 10, so 0, 10, 20 and so on all choose the station file. Cases 3
    // and 9 check only the record round trip.
    switch (data[0] % 10) {
    case 0: stanice(p, obsah); break;
    case 1: kandidati(p, obsah); break;
    case 2: obce(p, obsah); break;
    case 3: kolecko<TZvlOkrsek>(obsah, kVelikostZvlOkrsku, dekodujZvlOkrsek, zakodujZvlOkrsek, "RZVO.RCD"); break;
    case 4: volici(p, obsah); break;
    case 5: hlasovani(p, obsah); break;
    case 6: komise(p, obsah); break;
    case 7: monitor(p, obsah); break;
    case 8: chyby(p, obsah); break;
    case 9: kolecko<TAkce>(obsah, kVelikostAkce, dekodujAkci, zakodujAkci, "AKCE.RCD"); break;
    }
    return 0;
}
