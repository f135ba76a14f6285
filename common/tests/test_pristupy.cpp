/*
 * Tests the access list: fixed 83-character user records, the sealed Pristupy.T and Seznam.T
 * files, and the password hash. zaznamPristupu formats one record. UlozPristup adds or replaces a
 * record in the in-memory list, stores the list sealed with the list key, and puts the sealed
 * file's MD5 into STANICE.RCD when that record file exists. NactiPristupy and NactiSeznam open the
 * sealed files back into text. After each read and write the tests check that no data.temp or
 * data.comp is left in the folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/tests/pomocne_testu.h"
#include "common/pristupy.h"
#include "common/soubory.h"
#include "common/stanice.h"
#include "common/zapecet.h"

using namespace vx;
using namespace vx::test;

namespace {

// Builds the list key byte by byte from its 16 characters, the same text the key-file test expects
// for Klic::Seznamu.
KlicBlowfish klicSeznamu() {
    const std::string_view t = "3Jyo8%7fGa!N2rVk";
    KlicBlowfish k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(t[i]);
    return k;
}

// Makes a record with the given name, digest and level, "0" in the two one-character fields, and
// Pozice 0 until UlozPristup sets it.
TPristup pristup(std::string jmeno, std::string heslo, std::string uroven = "2") {
    return {std::move(jmeno), std::move(heslo), std::move(uroven), "0", "0", 0};
}

bool mezisouboryPryc(const fs::path& d) { return !fs::exists(d / "data.temp") && !fs::exists(d / "data.comp"); }

}  // namespace

TEST(Pristupy, ZaznamMa83Znaku) {
    // The layout traced here is a 15-character name padded with spaces, the 64-character digest,
    // the level, the two one-character fields and ';'. That gives 15 + 64 + 1 + 1 + 1 + 1 = 83.
    const std::string z = zaznamPristupu(pristup("SPRAVCE", std::string(64, 'a')));
    ASSERT_EQ(z.size(), kDelkaPristupu);
    EXPECT_EQ(z.substr(0, 15), "SPRAVCE        ");
    EXPECT_EQ(z.substr(15, 64), std::string(64, 'a'));
    EXPECT_EQ(z.substr(79), "200;");
    // Longer fields are cut and shorter ones padded. The 20-character name keeps 15, the empty
    // level becomes a space, and NN keeps only its first N.
    const std::string dlouhy = zaznamPristupu({std::string(20, 'J'), "kratke", "", "NN", "B", 0});
    ASSERT_EQ(dlouhy.size(), kDelkaPristupu);
    EXPECT_EQ(dlouhy.substr(0, 15), std::string(15, 'J'));
    EXPECT_EQ(dlouhy.substr(15, 64), "kratke" + std::string(58, ' '));
    EXPECT_EQ(dlouhy.substr(79), " NB;");
    // The name is written in windows-1250 with one byte per letter, so the five letters of Šárka
    // take five bytes before the padding.
    EXPECT_EQ(zaznamPristupu(pristup("Šárka", "")).substr(0, 6), "\x8A\xE1rka ");  // windows-1250
}

TEST(Pristupy, ChybejiciAPrazdnySoubor) {
    DocasnaSlozka d;
    std::string seznam = "stare";
    // A missing Pristupy.T makes NactiPristupy return false, empty the list and create an empty
    // file. The second call reads that empty file and still returns false.
    EXPECT_FALSE(NactiPristupy(d.cesta(), klicSeznamu(), seznam));
    EXPECT_EQ(seznam, "");
    ASSERT_TRUE(fs::exists(d / "Pristupy.T"));
    EXPECT_EQ(fs::file_size(d / "Pristupy.T"), 0u);
    seznam = "stare";
    EXPECT_FALSE(NactiPristupy(d.cesta(), klicSeznamu(), seznam));
    EXPECT_EQ(seznam, "");

    // NactiSeznam behaves the same way: it returns false and leaves an empty Seznam.T behind.
    EXPECT_FALSE(NactiSeznam(d.cesta(), klicSeznamu(), seznam));
    EXPECT_TRUE(fs::exists(d / "Seznam.T"));
    EXPECT_FALSE(NactiSeznam(d.cesta(), klicSeznamu(), seznam));
}

TEST(Pristupy, PridaniANahrazeniUzivatele) {
    DocasnaSlozka d;
    std::string seznam;
    NactiPristupy(d.cesta(), klicSeznamu(), seznam);

    TPristup spravce = pristup("SPRAVCE", std::string(64, '1'));
    // Pozice counts from 1. The first record starts at 1 and the second at 1 + 83 = 84.
    EXPECT_TRUE(UlozPristup(d.cesta(), klicSeznamu(), spravce, seznam));
    EXPECT_EQ(spravce.Pozice, 1);
    TPristup novak = pristup("NOVAK", std::string(64, '2'), "1");
    UlozPristup(d.cesta(), klicSeznamu(), novak, seznam);
    EXPECT_EQ(novak.Pozice, 84);
    TPristup dvorak = pristup("DVORAK", std::string(64, '3'), "1");
    UlozPristup(d.cesta(), klicSeznamu(), dvorak, seznam);
    EXPECT_EQ(seznam.size(), 3 * kDelkaPristupu);
    EXPECT_TRUE(mezisouboryPryc(d.cesta()));

    // The same user keeps the entry's place.
    TPristup novak2 = pristup("NOVAK", std::string(64, '9'), "2");
    // Replacing NOVAK keeps Pozice 84 and the list length, and only the 83 bytes from offset 83
    // change.
    UlozPristup(d.cesta(), klicSeznamu(), novak2, seznam);
    EXPECT_EQ(novak2.Pozice, 84);
    EXPECT_EQ(seznam.size(), 3 * kDelkaPristupu);
    EXPECT_EQ(seznam.substr(83, 83), zaznamPristupu(novak2));
    EXPECT_EQ(seznam.substr(0, 83), zaznamPristupu(spravce));
    EXPECT_EQ(seznam.substr(166, 83), zaznamPristupu(dvorak));

    // The list is stored sealed and reads back.
    std::string nacteny;
    EXPECT_TRUE(NactiPristupy(d.cesta(), klicSeznamu(), nacteny));
    EXPECT_EQ(nacteny, seznam);
    EXPECT_TRUE(mezisouboryPryc(d.cesta()));
    // The file on disk is opened directly with the same key and gives the plain list bytes, so the
    // list is stored sealed.
    const auto b = ctiBajty(d / "Pristupy.T");
    EXPECT_EQ(otevri(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), klicSeznamu()),
              std::vector<std::uint8_t>(seznam.begin(), seznam.end()));
}

TEST(Pristupy, JmenoUvnitrJinehoZaznamuSeNepocita) {
    DocasnaSlozka d;
    // The 15-character name "ABCDEFGHIJKLMNO" appears inside the first entry's digest.
    std::string seznam;
    // PRVNI's digest holds ABCDEFGHIJKLMNO at offset 17. A plain substring search for the second
    // name would land inside the first record. Only a match at a record start counts, so druhy
    // gets its own place at 84.
    TPristup prvni = pristup("PRVNI", "xxABCDEFGHIJKLMNOxx");
    UlozPristup(d.cesta(), klicSeznamu(), prvni, seznam);
    TPristup druhy = pristup("ABCDEFGHIJKLMNO", std::string(64, 'f'));
    UlozPristup(d.cesta(), klicSeznamu(), druhy, seznam);
    EXPECT_EQ(druhy.Pozice, 84);
    EXPECT_EQ(seznam.substr(0, 83), zaznamPristupu(prvni));
}

TEST(Pristupy, OtiskVeZaznamuStanice) {
    DocasnaSlozka d;
    TStanice s;
    s.Stanice = "01";
    s.CisloPM = "123";
    s.Nazev = "Přebírací místo";
    // A marker byte in the reserve area must survive the update, showing the rest of the station
    // record is kept.
    s.Rezerva2[3] = 0x77;
    ZapisStanici(d / "STANICE.RCD", s);
    const auto predtim = ctiBajty(d / "STANICE.RCD");

    std::string seznam;
    TPristup spravce = pristup("SPRAVCE", std::string(64, '1'));
    UlozPristup(d.cesta(), klicSeznamu(), spravce, seznam);

    const auto potom = ctiBajty(d / "STANICE.RCD");
    ASSERT_EQ(potom.size(), 232u);
    // Only bytes 126 to 158 of the 232-byte record may change. Byte 126 holds 32, the length of
    // the hex MD5 that fills bytes 127 to 158.
    const std::string otisk = md5Souboru(d / "Pristupy.T");
    EXPECT_EQ(potom[126], 32);
    EXPECT_EQ(std::string(potom.begin() + 127, potom.begin() + 159), otisk);
    for (std::size_t i = 0; i < 232; ++i)
        if (i < 126 || i >= 159) {
            EXPECT_EQ(potom[i], predtim[i]) << i;
        }

    // Without a station record nothing happens.
    DocasnaSlozka bez;
    // In a folder without STANICE.RCD, UlozPristup does not create one.
    UlozPristup(bez.cesta(), klicSeznamu(), spravce, seznam);
    EXPECT_FALSE(fs::exists(bez / "STANICE.RCD"));
}

TEST(Pristupy, Md5AHashHesla) {
    DocasnaSlozka d;
    zapisBajty(d / "abc", {'a', 'b', 'c'});
    EXPECT_EQ(md5Souboru(d / "abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THROW(md5Souboru(d / "chybi"), ChybaIO);
    // SHA-256 of prefix + password + suffix.
    EXPECT_EQ(HashHesla("abc", {"", ""}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Only the joined text prefix + password + suffix matters, so b with prefix a and suffix c
    // hashes like abc with an empty salt.
    EXPECT_EQ(HashHesla("b", {"a", "c"}), HashHesla("abc", {"", ""}));
    EXPECT_EQ(HashHesla("", {"", ""}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string h = HashHesla("HESLO", {"n!p", "Wugv4"});
    EXPECT_EQ(h.size(), 64u);
    EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(h, HashHesla("HESLO", {"n!p", "Wugv5"}));
    // UTF-8 bytes of the password.
    EXPECT_EQ(HashHesla("Ž", {"", ""}), HashHesla("\xC5\xBD", {"", ""}));
}

TEST(Pristupy, NactiSeznamZapecetenyJinde) {
    DocasnaSlozka d;
    // A list sealed by zapecetText with a trailing CRLF reads back without the line ending.
    zapecetText(d.cesta(), "00001;00002;00003\r\n", d / "Seznam.T", klicSeznamu());
    std::string seznam;
    EXPECT_TRUE(NactiSeznam(d.cesta(), klicSeznamu(), seznam));
    EXPECT_EQ(seznam, "00001;00002;00003");
    EXPECT_TRUE(mezisouboryPryc(d.cesta()));
    // Found without regard to case; a damaged one is a ChybaPeceti, intermediates removed.
    fs::rename(d / "Seznam.T", d / "SEZNAM.T");
    EXPECT_TRUE(NactiSeznam(d.cesta(), klicSeznamu(), seznam));
    // Four bytes that are not a sealed file make NactiSeznam throw ChybaPeceti, and the
    // intermediates are still removed.
    zapisBajty(d / "SEZNAM.T", {'x', 'y', 'z', '!'});
    EXPECT_THROW(NactiSeznam(d.cesta(), klicSeznamu(), seznam), ChybaPeceti);
    EXPECT_TRUE(mezisouboryPryc(d.cesta()));
}
