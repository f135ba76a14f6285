/*
 * Checks the station record, a fixed 232-byte layout of counted texts, one little-endian integer
 * and a raw reserve block, which dekodujStanici reads and zakodujStanici writes, along with the
 * text forms of the state and the round. Each codec test starts from the pair vzorovaStanice and
 * vzorovyZaznam, which must describe the same record, and changes one field in both. Later tests
 * cover finding STANICE.RCD on disk and ZapisStav rewriting the state in the file. They also cover
 * how ZvolAdresare picks the station and data folders from the program path and its arguments.
 */
#include <gtest/gtest.h>

#include "common/chyby_io.h"
#include "common/tests/pomocne_testu.h"
#include "common/soubory.h"
#include "common/stanice.h"

using namespace vx;
using namespace vx::test;

namespace {

// Builds the record that the hand-laid bytes of vzorovyZaznam decode to. A field changed here must
// change there too, or ByteExactLayout fails.
TStanice vzorovaStanice() {
    TStanice s;
    s.Stanice = "00";
    s.CisloPM = "000";
    s.Nazev = "Dolní Lhota";
    s.Obec = "529303";
    s.Okrsek = 2;
    s.Okres = "CZ05";
    s.NazevOkresu = "Hradec Králové";
    s.Kolo = KoloVoleb::Prvni;
    s.MD5Prog = "0123456789abcdef0123456789abcdef";
    s.MD5Pristupy = "";
    s.Rezerva1 = "R1";
    // Rezerva2 is copied raw with no length byte. Index 0 sits at offset 170 and index 50 at
    // offset 220, the last byte before PriponaFontu.
    s.Rezerva2[0] = 0xAA;
    s.Rezerva2[50] = 0x55;
    s.PriponaFontu = " CE";
    s.KodSystemu = "10";
    s.Stav = StavStanice::Zadny;
    return s;
}

// The same record laid out by hand, field by field.
std::vector<std::uint8_t> vzorovyZaznam() {
    // Each pole(text, n) takes n + 1 bytes, a length byte and then the text, so the offsets follow
    // from the widths: 0 + 3 = 3, 3 + 4 = 7, 7 + 41 = 48. Byte 55 stays zero, so the four-byte
    // Okrsek starts at 56. Bytes 230 and 231 after the state also stay zero.
    std::vector<std::uint8_t> r(232, 0);
    vloz(r, 0, pole("00", 2));
    vloz(r, 3, pole("000", 3));
    // The Czech letters are given as their single-byte codes, because the record holds text in
    // that form, not as UTF-8.
    vloz(r, 7, pole("Doln\xed Lhota", 40));
    vloz(r, 48, pole("529303", 6));
    vloz(r, 56, le32(2));
    vloz(r, 60, pole("CZ05", 4));
    vloz(r, 65, pole("Hradec Kr\xe1lov\xe9", 25));
    vloz(r, 91, pole("1", 1));
    vloz(r, 93, pole("0123456789abcdef0123456789abcdef", 32));
    vloz(r, 126, pole("", 32));
    vloz(r, 159, pole("R1", 10));
    r[170] = 0xAA;
    r[220] = 0x55;
    vloz(r, 221, pole(" CE", 3));
    vloz(r, 225, pole("10", 2));
    vloz(r, 228, pole("", 1));
    return r;
}

}  // namespace

// The state's byte at offset 228 (after its length byte) and the state the program sees.
TEST(Stanice, StateIsItsTextInTheRecord) {
    // Cases with zapisuje false only check reading. An unknown or lower-case letter reads as
    // Zadny, and Zadny is written as the empty text, so those bytes never come back.
    const struct {
        const char* text;
        StavStanice stav;
        bool zapisuje;  // the program writes this text for the state
    } pripady[] = {
        {"", StavStanice::Zadny, true},        {"N", StavStanice::Porizeno, true},
        {"A", StavStanice::Exportovano, true}, {"X", StavStanice::Zadny, false},  // a byte the program does not know
        {"n", StavStanice::Zadny, false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        auto r = vzorovyZaznam();
        // Only the state field changes, so any other byte difference in the encoded record points
        // at the state handling.
        vloz(r, 228, pole(p.text, 1));
        EXPECT_EQ(dekodujStanici(r).Stav, p.stav);
        EXPECT_EQ(stavZTextu(p.text), p.stav);
        if (!p.zapisuje) continue;
        EXPECT_EQ(textStavu(p.stav), p.text);
        TStanice s = vzorovaStanice();
        s.Stav = p.stav;
        const auto b = zakodujStanici(s);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), r);
    }
}

// The round's field at offset 91 (length byte and text), the round the program sees and its number.
TEST(Stanice, RoundIsItsTextInTheRecord) {
    const struct {
        const char* text;
        KoloVoleb kolo;
        std::int32_t cislo;
        bool zapisuje;  // the program writes this text for the round
    } pripady[] = {
        {"1", KoloVoleb::Prvni, 1, true}, {"2", KoloVoleb::Druhe, 2, true},
        {"", KoloVoleb::Jine, 0, true},   {"x", KoloVoleb::Jine, 0, false},  // a byte the program does not know
        {"3", KoloVoleb::Jine, 0, false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        auto r = vzorovyZaznam();
        vloz(r, 91, pole(p.text, 1));
        EXPECT_EQ(dekodujStanici(r).Kolo, p.kolo);
        EXPECT_EQ(koloZTextu(p.text), p.kolo);
        // cisloKola gives 1 or 2 for the first two rounds and 0 for Jine. That includes "3", which
        // is read like an unknown letter.
        EXPECT_EQ(cisloKola(p.kolo), p.cislo);
        if (!p.zapisuje) continue;
        EXPECT_EQ(textKola(p.kolo), p.text);
        TStanice s = vzorovaStanice();
        s.Kolo = p.kolo;
        const auto b = zakodujStanici(s);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), r);
    }
}

TEST(Stanice, ByteExactLayout) {
    const auto b = zakodujStanici(vzorovaStanice());
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), vzorovyZaznam());
    // Both directions are checked, so a field that is encoded and decoded the same wrong way still
    // shows up here.
    EXPECT_EQ(dekodujStanici(vzorovyZaznam()), vzorovaStanice());
}

TEST(Stanice, LongTextIsCutToItsWidth) {
    TStanice s = vzorovaStanice();
    // Nazev has room for 40 characters and Obec for 6, so the writer cuts the extra 5 and 1
    // characters instead of failing.
    s.Nazev = std::string(45, 'x');
    s.Obec = "1234567";
    const TStanice zpet = dekodujStanici(zakodujStanici(s));
    EXPECT_EQ(zpet.Nazev, std::string(40, 'x'));
    EXPECT_EQ(zpet.Obec, "123456");
}

TEST(Stanice, GarbageAfterTextsReadsTheSame) {
    auto r = vzorovyZaznam();
    // The name has 11 characters, so bytes 7 + 1 + 11 = 19 up to 47 lie inside the name field but
    // past its text. The reader must stop at the length byte.
    for (std::size_t i = 7 + 1 + 11; i < 48; ++i) r[i] = 0xEE;  // behind "Dolní Lhota"
    // The empty MD5Pristupy has its length byte at 126, so every one of its 32 text bytes is junk
    // to the reader.
    for (std::size_t i = 127; i < 159; ++i) r[i] = 0x41;        // behind the empty MD5Pristupy
    EXPECT_EQ(dekodujStanici(r), vzorovaStanice());
}

TEST(Stanice, RoundLetterAndSpecialPrecinct) {
    struct Pripad {
        const char* kolo;
        char pismeno;
    };
    // Only round 1 gives 'R'. Round 2, no round and an unknown round all give 'Z'.
    for (const auto& p : {Pripad{"1", 'R'}, Pripad{"2", 'Z'}, Pripad{"", 'Z'}, Pripad{"3", 'Z'}}) {
        TStanice s;
        s.Kolo = koloZTextu(p.kolo);
        EXPECT_EQ(pismenoKola(s), p.pismeno) << p.kolo;
    }
    TStanice s;
    // Either Obec 999997 or CisloPM 999 on its own makes the precinct special.
    s.Obec = "999997";
    EXPECT_TRUE(jeZvlastniOkrsek(s));
    s.Obec = "529303";
    s.CisloPM = "999";
    EXPECT_TRUE(jeZvlastniOkrsek(s));
    s.CisloPM = "000";
    EXPECT_FALSE(jeZvlastniOkrsek(s));
}

TEST(Stanice, ReadFindsFileWhateverItsCase) {
    DocasnaSlozka d;
    // The file is written in lower case, and NactiStanici must still find it.
    zapisBajty(d / "stanice.rcd", vzorovyZaznam());
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    EXPECT_EQ(NactiStanici(adr), vzorovaStanice());
}

TEST(Stanice, MissingOrShortFileGivesCzechIoError) {
    DocasnaSlozka d;
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};
    try {
        NactiStanici(adr);
        FAIL() << "no error for a missing file";
    } catch (const ChybaIO& e) {
        EXPECT_NE(std::string(e.what()).find("STANICE.RCD"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("neexistuje"), std::string::npos);
    }
    // A file one byte short of the 232-byte record is an error for reading and for ZapisStav
    // alike.
    zapisBajty(d / "STANICE.RCD", std::vector<std::uint8_t>(231, 0));
    EXPECT_THROW(NactiStanici(adr), ChybaIO);
    TStanice s = vzorovaStanice();
    EXPECT_THROW(ZapisStav(adr, s, StavStanice::Porizeno), ChybaIO);
    // A failed ZapisStav must leave both the caller's copy and the file unchanged.
    EXPECT_EQ(s, vzorovaStanice());  // the copy keeps what it had
    EXPECT_EQ(ctiBajty(d / "STANICE.RCD").size(), 231u);
}

TEST(Stanice, ZapisStavRewritesFromTheFileAndKeepsOtherBytes) {
    DocasnaSlozka d;
    auto r = vzorovyZaznam();
    r[40] = 0x77;  // a byte behind a text, written by another program
    vloz(r, 7, pole("Jin\xe1 obec", 40));
    r.push_back(0x99);  // anything after the record stays too
    zapisBajty(d / "STANICE.RCD", r);
    const Adresare adr{d.cesta(), d.cesta(), d.cesta()};

    TStanice kopie = vzorovaStanice();  // loaded at start-up, before the other program's change
    // ZapisStav re-reads the file, so the stale copy takes the other program's name and then the
    // new state. In the file, only the state field at 228 changes.
    ZapisStav(adr, kopie, StavStanice::Exportovano);
    EXPECT_EQ(kopie.Nazev, "Jiná obec");
    EXPECT_EQ(kopie.Stav, StavStanice::Exportovano);

    auto ocekavane = r;
    vloz(ocekavane, 228, pole("A", 1));
    EXPECT_EQ(ctiBajty(d / "STANICE.RCD"), ocekavane);
}

TEST(Stanice, StartUpChoiceOfDirectories) {
    DocasnaSlozka d;
    // The program path names a file inside d, so its parent d is the program directory in every
    // case.
    const auto prog = d / "VUVidurE";
    std::filesystem::create_directories(d / "Data" / "2.05");
    std::filesystem::create_directories(d / "Data" / "3.05");
    zapisBajty(d / "Data" / "2.05" / "Stanice.rcd", vzorovyZaznam());
    std::filesystem::create_directories(d / "mimo");
    zapisBajty(d / "mimo" / "STANICE.RCD", vzorovyZaznam());

    struct Pripad {
        std::vector<std::string> argumenty;
        bool ok;
        std::string_view zprava;
        std::string slozka;
    };
    // A single argument is looked up as a folder under Data beside the program, and that folder
    // must hold a station record, here named Stanice.rcd. A wrong argument count gives
    // kZpravaSpousteni. A missing folder, a missing record or anything that is not a plain folder
    // name gives kZpravaNenalezenKonfig.
    const Pripad pripady[] = {
        {{"2.05"}, true, "", "Data/2.05"},
        {{"3.05"}, false, kZpravaNenalezenKonfig, ""},  // folder without a station record
        {{"9.99"}, false, kZpravaNenalezenKonfig, ""},  // no such folder
        {{}, false, kZpravaSpousteni, ""},
        {{"2.05", "x"}, false, kZpravaSpousteni, ""},      // two arguments
        {{"../mimo"}, false, kZpravaNenalezenKonfig, ""},  // not a plain folder name
        {{(d / "mimo").string()}, false, kZpravaNenalezenKonfig, ""},
        {{".."}, false, kZpravaNenalezenKonfig, ""},
        {{""}, false, kZpravaNenalezenKonfig, ""},
    };
    for (const auto& p : pripady) {
        const VolbaAdresaru v = ZvolAdresare(prog, p.argumenty);
        SCOPED_TRACE(p.argumenty.empty() ? "(none)" : p.argumenty[0]);
        EXPECT_EQ(v.ok, p.ok);
        EXPECT_EQ(v.zprava, p.zprava);
        EXPECT_EQ(v.adresare.program, d.cesta());
        if (p.ok) {
            // On success both the station folder and the data folder are the chosen folder under
            // Data.
            EXPECT_EQ(v.adresare.stanice, d / p.slozka);
            EXPECT_EQ(v.adresare.data, d / p.slozka);
            EXPECT_TRUE(v.titulek.empty());
        } else {
            // Every failure sets titulek to kTitulekSpusteni, while success leaves it empty.
            EXPECT_EQ(v.titulek, kTitulekSpusteni);
        }
    }
}

TEST(Stanice, StationFileInProgramDirectoryWinsOverArgument) {
    DocasnaSlozka d;
    // A STANICE.RCD beside the program is used whatever the arguments are, even the two that
    // ZvolAdresare otherwise rejects. The data folder is then "data" under the program directory.
    zapisBajty(d / "STANICE.RCD", vzorovyZaznam());
    for (const auto& args :
         {std::vector<std::string>{}, std::vector<std::string>{"2.05"}, std::vector<std::string>{"a", "b"}}) {
        const VolbaAdresaru v = ZvolAdresare(d / "VUVidurE", args);
        EXPECT_TRUE(v.ok);
        EXPECT_EQ(v.adresare.stanice, d.cesta());
        EXPECT_EQ(v.adresare.data, d / "data");
    }
}
