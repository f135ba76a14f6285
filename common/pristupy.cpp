/*
 * Builds, stores and loads the sealed access and precinct lists of a program folder. Both loaders
 * share one helper that creates a missing list file empty and unseals a non-empty one. UlozPristup
 * formats the user's fixed-width entry with zaznamPristupu, puts it into the caller's list text,
 * seals the whole text back to disk, and then refreshes the digest of the access list held in the
 * station record through ZapisOtiskPristupu. That record gets an MD5 of the whole file; passwords
 * get a salted SHA-256.
 */
#include "common/pristupy.h"

#include <fcntl.h>
#include <nettle/md5.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/chyby_io.h"
#include "common/otisk.h"
#include "common/soubory.h"
#include "common/stanice.h"
#include "common/text1250.h"
#include "common/zapecet.h"
#include "common/zaznam.h"

namespace vx {

namespace {

// 15 name bytes, 64 digest bytes, three one-byte marks and ";" make the 83 of kDelkaPristupu.
// UlozPristup steps through the list by that stride, so these widths must add up to it.
constexpr std::size_t kDelkaJmena = 15;
constexpr std::size_t kDelkaHesla = 64;
// Byte offset and width of the MD5Pristupy field in the station record. The 32 hexadecimal digits
// of md5Souboru fill it exactly.
constexpr std::size_t kPoziceMD5Pristupy = 126;
constexpr std::size_t kDelkaMD5 = 32;

// Pads with blanks, or cuts, to exactly n bytes. A 4-byte name becomes the name plus 11 blanks.
std::string doplnene(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// An empty mark becomes one blank, so every entry keeps its fixed width.
std::string jedenZnak(const std::string& s) { return s.empty() ? std::string(" ") : s.substr(0, 1); }

void vytvorPrazdny(const fs::path& soubor) { zapisBezpecne(soubor, std::string_view()); }

// Shared by both lists: missing → created empty, false; empty → false; else unsealed.
bool nactiSeznamSouboru(const fs::path& adresar, std::string_view jmeno, const KlicBlowfish& klic,
                        std::string& seznam) {
    // Cleared first, so every false return leaves the text empty.
    seznam.clear();
    const fs::path soubor = najdi(adresar, jmeno);
    std::error_code ec;
    // symlink_status makes a dangling link count as present. It is then not replaced by an empty
    // file; file_size below fails on it instead.
    if (!fs::exists(fs::symlink_status(soubor, ec))) {
        vytvorPrazdny(soubor);
        return false;
    }
    const auto velikost = fs::file_size(soubor, ec);
    if (ec) throw ChybaIO(soubor, "velikost souboru nelze zjistit (" + ec.message() + ")");
    if (velikost == 0) return false;
    // A file that unseals to an empty text also gives false.
    seznam = otevriText(adresar, soubor, klic);
    return !seznam.empty();
}

}  // namespace

std::string zaznamPristupu(const TPristup& p) {
    return doplnene(do1250(p.Jmeno).substr(0, kDelkaJmena), kDelkaJmena) +
           doplnene(do1250(p.Heslo).substr(0, kDelkaHesla), kDelkaHesla) + jedenZnak(do1250(p.Uroven)) +
           jedenZnak(do1250(p.Novy)) + jedenZnak(do1250(p.Blok)) + ";";
}

bool NactiPristupy(const fs::path& adresar, const KlicBlowfish& klicSeznamu, std::string& seznam) {
    return nactiSeznamSouboru(adresar, kSouborPristupy, klicSeznamu, seznam);
}

bool NactiSeznam(const fs::path& adresar, const KlicBlowfish& klicSeznamu, std::string& seznam) {
    return nactiSeznamSouboru(adresar, kSouborSeznam, klicSeznamu, seznam);
}

bool UlozPristup(const fs::path& adresar, const KlicBlowfish& klicSeznamu, TPristup& p, std::string& seznam) {
    const std::string zaznam = zaznamPristupu(p);
    // The first 15 bytes of the new entry are the padded name. Names that differ only in trailing
    // blanks therefore match.
    const std::string_view jmeno = std::string_view(zaznam).substr(0, kDelkaJmena);
    std::size_t pozice = std::string::npos;
    // Only the start of an entry is a name: a match inside another entry's fields is none.
    for (std::size_t i = 0; i + kDelkaJmena <= seznam.size(); i += kDelkaPristupu)
        if (std::string_view(seznam).substr(i, kDelkaJmena) == jmeno) {
            pozice = i;
            break;
        }
    std::string novy = seznam;
    if (pozice == std::string::npos) {
        pozice = novy.size();
        novy += zaznam;
    } else {
        // min keeps the replaced range inside the text when the last entry is short. A full entry
        // is swapped for 83 bytes, so the length and the later offsets stay.
        novy.replace(pozice, std::min(kDelkaPristupu, novy.size() - pozice), zaznam);
    }
    // Sealed before seznam is replaced, so if this throws, the caller's text still matches the
    // file.
    zapecetText(adresar, novy, najdi(adresar, kSouborPristupy), klicSeznamu);
    seznam = std::move(novy);
    // Counted from 1: the second entry, found at offset 83, gets Pozice 84.
    p.Pozice = static_cast<std::int32_t>(pozice + 1);
    ZapisOtiskPristupu(adresar);
    return true;
}

std::string md5Souboru(const fs::path& soubor) {
    const auto obsah = nactiSoubor(soubor);
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, obsah.size(), obsah.data());
    std::uint8_t otisk[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof otisk, otisk);
    return hexText(otisk);
}

void ZapisOtiskPristupu(const fs::path& adresar) {
    // Without the station record there is no field to update.
    if (!existuje(adresar, kSouborStanice)) return;
    const fs::path cesta = najdi(adresar, kSouborStanice);
    const std::string otisk = md5Souboru(najdi(adresar, "PRISTUPY.T"));
    std::vector<std::uint8_t> obsah = nactiSoubor(cesta);
    if (obsah.size() < kVelikostStanice)
        throw ChybaIO(cesta, "čtení za koncem souboru (soubor je prázdný nebo zkrácený)");
    Zaznam z(std::span<const std::uint8_t>(obsah).first(kVelikostStanice));
    z.setText(kPoziceMD5Pristupy, kDelkaMD5, otisk);
    // Only the first kVelikostStanice bytes are rewritten. Any bytes after them are kept, and the
    // whole file goes back through the crash-safe write.
    std::copy(z.bajty().begin(), z.bajty().end(), obsah.begin());
    zapisBezpecne(cesta, obsah);
}

std::string HashHesla(std::string_view heslo, const SulHesla& sul) {
    // The salt parts and the password are joined as raw bytes before hashing.
    const std::string vse = sul.predpona + std::string(heslo) + sul.pripona;
    return sha256Hex({reinterpret_cast<const std::uint8_t*>(vse.data()), vse.size()});
}

}  // namespace vx
