#include <gtest/gtest.h>
#include <nettle/blowfish.h>
#include <nettle/cfb.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "common/chyby_io.h"
#include "common/tests/pomocne_testu.h"
#include "common/zapecet.h"

using namespace vx;
using namespace vx::test;

namespace {

std::vector<std::uint8_t> zHex(std::string_view h) {
    std::vector<std::uint8_t> b;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return b;
}

std::string doHex(std::span<const std::uint8_t> b) {
    static constexpr char c[] = "0123456789abcdef";
    std::string s;
    for (const auto x : b) {
        s += c[x >> 4];
        s += c[x & 15];
    }
    return s;
}

KlicBlowfish klicZTextu(std::string_view t) {
    KlicBlowfish k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(t[i]);
    return k;
}

std::vector<std::uint8_t> bajty(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> nahodne(std::size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(g());
    return b;
}

const KlicBlowfish kKlic = klicZTextu("Tq7!Hz2Lc+Wn9&Bx");
const KlicBlowfish kJinyKlic = klicZTextu("3Jyo8%7fGa!N2rVk");

std::string ecb(std::string_view klicHex, std::string_view blokHex) {
    const auto k = zHex(klicHex);
    const auto b = zHex(blokHex);
    blowfish_ctx ctx;
    blowfish_set_key(&ctx, k.size(), k.data());
    std::uint8_t out[8];
    blowfish_encrypt(&ctx, 8, out, b.data());
    return doHex(out);
}

}  // namespace

// The Blowfish core used for the sealed files, against the published test vectors
// (Eric Young's set: 8-byte keys, and the variable-length key test at 16 bytes).
TEST(Blowfish, PublikovaneVektory) {
    EXPECT_EQ(ecb("0000000000000000", "0000000000000000"), "4ef997456198dd78");
    EXPECT_EQ(ecb("ffffffffffffffff", "ffffffffffffffff"), "51866fd5b85ecb8a");
    EXPECT_EQ(ecb("3000000000000000", "1000000000000001"), "7d856f9a613063f2");
    EXPECT_EQ(ecb("1111111111111111", "1111111111111111"), "2466dd878b963c9d");
    EXPECT_EQ(ecb("0123456789abcdef", "1111111111111111"), "61f9c3802281b096");
    EXPECT_EQ(ecb("fedcba9876543210", "0123456789abcdef"), "0aceab0fc6a0a28d");
    EXPECT_EQ(ecb("f0e1d2c3b4a59687", "fedcba9876543210"), "e87a244e2cc85e82");
    EXPECT_EQ(ecb("f0e1d2c3b4a5968778695a4b3c2d1e0f", "fedcba9876543210"), "93142887ee3be15c");
}

// CFB-8 with the zero register: values computed independently (OpenSSL's Blowfish with a
// CFB-8 loop of its own).
TEST(Blowfish, Cfb8ZnamaHodnota) {
    EXPECT_EQ(doHex(zasifruj(bajty("Volba prezidenta 2023"), kKlic)).substr(0, 42),
              "e7ae73bc65f026a0f227a0bc2d7b1295874b354ce8");
    // The first cipher byte of a zero byte is the first byte of the enciphered zero register.
    EXPECT_EQ(doHex(zasifruj(std::vector<std::uint8_t>(8, 0), kKlic)).substr(0, 2), "b1");
    EXPECT_EQ(ecb(doHex(kKlic), "0000000000000000"), "b1dd7743b2762de3");
}

// A weak key (repeated S-box entries) is refused by nobody: it still seals and opens.
TEST(Blowfish, SlabyKlicFunguje) {
    const auto w = zHex("4c31c62bc15f4d1f31aa122eb782c0b6");
    KlicBlowfish k{};
    std::copy(w.begin(), w.end(), k.begin());
    EXPECT_EQ(doHex(zasifruj(std::vector<std::uint8_t>(16, 0), k)), "b52a4e977d60b0e993b25f26999a391d");
    const auto obsah = nahodne(1000, 7);
    EXPECT_EQ(otevri(zapecet(obsah, k), k), obsah);
}

TEST(Zabal, HlavickaMaDvacetBajtu) {
    for (const auto& obsah : {std::vector<std::uint8_t>{}, bajty("x"), nahodne(5000, 1)}) {
        const auto z = zabal(obsah);
        ASSERT_GE(z.size(), kDelkaHlavicky + 2);
        std::vector<std::uint8_t> hlavicka = {1, 0, 0, 0, 8, 0, 0, 0, 'd', 'a', 't', 'a', '.', 'd', 'm', 'p'};
        const auto delka = le32(static_cast<std::int32_t>(obsah.size()));
        hlavicka.insert(hlavicka.end(), delka.begin(), delka.end());
        EXPECT_EQ(std::vector<std::uint8_t>(z.begin(), z.begin() + 20), hlavicka);
        // One zlib stream (RFC 1950) at the default level: header 78 9C.
        EXPECT_EQ(z[20], 0x78);
        EXPECT_EQ(z[21], 0x9C);
        std::vector<std::uint8_t> ven(obsah.size() + 1);
        uLongf n = ven.size();
        ASSERT_EQ(uncompress(ven.data(), &n, z.data() + 20, z.size() - 20), Z_OK);
        ven.resize(n);
        EXPECT_EQ(ven, obsah);
        EXPECT_EQ(rozbal(z), obsah);
    }
}

TEST(Zasifruj, VyplnovaciBajty) {
    for (std::size_t n = 0; n <= 33; ++n) {
        const auto s = zasifruj(nahodne(n, 3), kKlic);
        EXPECT_EQ(s.size(), (n + 7) / 8 * 8) << n;
    }
    EXPECT_EQ(zasifruj(nahodne(16, 3), kKlic).size(), 16u);  // multiple of 8: no filler
    EXPECT_EQ(zasifruj(nahodne(17, 3), kKlic).size(), 24u);  // 8k + 1: seven filler bytes
    // Filler deciphers to what was put there and does not disturb the content before it.
    const auto obsah = nahodne(17, 4);
    const auto d = desifruj(zasifruj(obsah, kKlic), kKlic);
    EXPECT_EQ(std::vector<std::uint8_t>(d.begin(), d.begin() + 17), obsah);
}

TEST(Zasifruj, RegistrBeziPresCelySoubor) {
    // Two identical blocks encipher differently: the register runs on.
    const auto s = zasifruj(std::vector<std::uint8_t>(16, 0xAB), kKlic);
    EXPECT_NE(std::vector<std::uint8_t>(s.begin(), s.begin() + 8), std::vector<std::uint8_t>(s.begin() + 8, s.end()));
}

TEST(Desifruj, RegistrNenulovyPoskodiJenPrvnichOsmBajtu) {
    const auto obsah = zabal(nahodne(300, 5));
    const auto sifra = zasifruj(obsah, kKlic);
    blowfish_ctx ctx;
    blowfish128_set_key(&ctx, kKlic.data());
    std::uint8_t registr[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint8_t> d(sifra.size());
    nettle_cipher_func* sifra8 = [](const void* c, std::size_t n, std::uint8_t* cil, const std::uint8_t* zdroj) {
        blowfish_encrypt(static_cast<const blowfish_ctx*>(c), n, cil, zdroj);
    };
    cfb8_decrypt(&ctx, sifra8, 8, registr, sifra.size(), d.data(), sifra.data());
    EXPECT_NE(std::vector<std::uint8_t>(d.begin(), d.begin() + 8),
              std::vector<std::uint8_t>(obsah.begin(), obsah.begin() + 8));
    EXPECT_EQ(std::vector<std::uint8_t>(d.begin() + 8, d.begin() + static_cast<std::ptrdiff_t>(obsah.size())),
              std::vector<std::uint8_t>(obsah.begin() + 8, obsah.end()));
}

TEST(Base64, ZlomyRadku) {
    // 456 enciphered bytes: eight lines of 76 characters, each with CR LF, the last one too.
    const std::string t456 = doBase64(nahodne(456, 8));
    ASSERT_EQ(t456.size(), 8u * 78u);
    for (std::size_t r = 0; r < 8; ++r) {
        EXPECT_EQ(t456.substr(r * 78 + 76, 2), "\r\n");
        EXPECT_EQ(t456.substr(r * 78, 76).find_first_of("\r\n="), std::string::npos);
    }
    // 448 bytes: seven such lines and a last line of 68 characters ending in "==", no line end.
    const std::string t448 = doBase64(nahodne(448, 9));
    ASSERT_EQ(t448.size(), 7u * 78u + 68u);
    for (std::size_t r = 0; r < 7; ++r) EXPECT_EQ(t448.substr(r * 78 + 76, 2), "\r\n");
    EXPECT_EQ(t448.substr(7 * 78).size(), 68u);
    EXPECT_TRUE(t448.ends_with("=="));
    EXPECT_EQ(t448.substr(7 * 78).find('\r'), std::string::npos);
    // A padded 19th group gets no line end; a full one does; a short last line gets none.
    EXPECT_EQ(doBase64(nahodne(57, 1)).size(), 78u);
    const std::string t56 = doBase64(nahodne(56, 1));
    EXPECT_EQ(t56.size(), 76u);
    EXPECT_TRUE(t56.ends_with("="));
    EXPECT_EQ(doBase64(nahodne(60, 1)).size(), 78u + 4u);
    EXPECT_EQ(doBase64({}), "");
    EXPECT_EQ(doBase64(bajty("foobar")), "Zm9vYmFy");
    EXPECT_EQ(doBase64(bajty("fooba")), "Zm9vYmE=");
    EXPECT_EQ(doBase64(bajty("foob")), "Zm9vYg==");
}

TEST(Base64, ZpetPreskakujeKonceRadku) {
    for (std::size_t n = 0; n < 300; n += 7) {
        const auto b = nahodne(n, static_cast<unsigned>(n));
        EXPECT_EQ(zBase64(doBase64(b)), b);
    }
    EXPECT_EQ(zBase64("Zm9v\r\nYmE=\n"), bajty("fooba"));
    EXPECT_EQ(zBase64("Zm\n9vYg=="), bajty("foob"));
}

TEST(Base64, ChybnyText) {
    const fs::path f = "/stick/OR529303.00002";
    for (const std::string_view t : {"Zm9v!mFy", "Zm9vYmF", "Z===", "Zm=v", "Zm9vYg==Zm9v", "Zm9v Ymy=", "Zm9vYg=a"}) {
        try {
            zBase64(t, f);
            ADD_FAILURE() << t;
        } catch (const ChybaPeceti& e) {
            EXPECT_NE(std::string(e.what()).find("OR529303.00002"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nelze otevřít"), std::string::npos) << e.what();
        }
    }
}

TEST(Rozbal, PoskozenaHlavickaAProud) {
    const auto obsah = nahodne(2000, 11);
    const auto z = zabal(obsah);
    // Too short for the header.
    EXPECT_THROW(rozbal(std::vector<std::uint8_t>(z.begin(), z.begin() + 7)), ChybaPeceti);
    EXPECT_THROW(rozbal(std::vector<std::uint8_t>(z.begin(), z.begin() + 19)), ChybaPeceti);
    // A huge name length is read as 255 and then does not fit.
    auto vadne = z;
    vadne[4] = 0xFF, vadne[5] = 0xFF, vadne[6] = 0xFF, vadne[7] = 0xFF;
    EXPECT_THROW(rozbal(vadne), ChybaPeceti);
    // A stated length larger or smaller than the stream.
    vadne = z;
    vadne[16] ^= 1;
    EXPECT_THROW(rozbal(vadne), ChybaPeceti);
    vadne = z;
    vadne[19] = 0x7F;  // about 2 GB announced: refused before inflating
    EXPECT_THROW(rozbal(vadne), ChybaPeceti);
    // A damaged and a truncated stream.
    vadne = z;
    vadne[40] ^= 0x55;
    EXPECT_THROW(rozbal(vadne), ChybaPeceti);
    EXPECT_THROW(rozbal(std::vector<std::uint8_t>(z.begin(), z.end() - 10)), ChybaPeceti);
    // Bytes after the end of the stream are not looked at.
    vadne = z;
    vadne.insert(vadne.end(), 7, 0xEE);
    EXPECT_EQ(rozbal(vadne), obsah);
    // The name bytes are not checked: another entry name of another length still opens.
    std::vector<std::uint8_t> jine = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'};
    const auto delka = le32(static_cast<std::int32_t>(obsah.size()));
    jine.insert(jine.end(), delka.begin(), delka.end());
    jine.insert(jine.end(), z.begin() + 20, z.end());
    EXPECT_EQ(rozbal(jine), obsah);
}

TEST(Zapecet, CelaCestaTamAZpet) {
    for (const std::size_t n : {0u, 1u, 356u, 10000u}) {
        const auto obsah = nahodne(n, static_cast<unsigned>(n) + 1);
        const std::string t = zapecet(obsah, kKlic);
        EXPECT_EQ(otevri(t, kKlic), obsah);
        EXPECT_THROW(otevri(t, kJinyKlic), ChybaPeceti);  // a wrong key: undecipherable
    }
}

// Random damage of a sealed file: it opens or fails with ChybaPeceti, nothing else.
TEST(Zapecet, NahodnaPoskozeniNikdyNespadnou) {
    const std::string dobry = zapecet(nahodne(356, 12), kKlic);
    std::mt19937 g(2023);
    int otevreno = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string t = dobry;
        const int zasahu = 1 + static_cast<int>(g() % 4);
        for (int j = 0; j < zasahu; ++j) {
            if (t.empty()) break;
            const std::size_t pos = g() % t.size();
            switch (g() % 4) {
            case 0: t[pos] = static_cast<char>(g()); break;
            case 1: t.erase(pos, 1 + g() % 8); break;
            case 2: t.insert(pos, 1, "ABCxyz+/=\r\n"[g() % 11]); break;
            default: t.resize(pos); break;
            }
        }
        try {
            otevri(t, kKlic);
            ++otevreno;
        } catch (const ChybaPeceti&) {
        }
    }
    SUCCEED() << otevreno << " damaged texts still opened";
}

TEST(KrokySoubory, ZabalRozbalZasifrujDesifruj) {
    DocasnaSlozka d;
    const auto obsah = nahodne(1234, 13);
    zapisBajty(d / "data.temp", obsah);
    Zabal(d / "data.temp", d / "data.comp");
    EXPECT_EQ(ctiBajty(d / "data.comp"), zabal(obsah));
    zapisBajty(d / "cil", bajty("stary obsah"));
    Zasifruj(d / "data.comp", d / "cil", kKlic);
    const auto zapeceteno = ctiBajty(d / "cil");
    EXPECT_EQ(std::string(zapeceteno.begin(), zapeceteno.end()), zapecet(obsah, kKlic));
    Desifruj(d / "cil", d / "comp2", kKlic);
    const auto comp2 = ctiBajty(d / "comp2");
    EXPECT_EQ(comp2.size() % 8, 0u);
    Rozbal(d / "comp2", d / "temp2");
    EXPECT_EQ(ctiBajty(d / "temp2"), obsah);
    EXPECT_THROW(Zabal(d / "chybi", d / "x"), ChybaIO);
}

TEST(KrokySoubory, Vypln456a448) {
    DocasnaSlozka d;
    zapisBajty(d / "p456", nahodne(456, 1));
    Zasifruj(d / "p456", d / "s456", kKlic);
    const auto s456 = ctiBajty(d / "s456");
    EXPECT_EQ(s456.size(), 8u * 78u);
    EXPECT_EQ(s456[s456.size() - 2], '\r');
    EXPECT_EQ(s456.back(), '\n');
    zapisBajty(d / "p448", nahodne(448, 1));
    Zasifruj(d / "p448", d / "s448", kKlic);
    const auto s448 = ctiBajty(d / "s448");
    EXPECT_EQ(s448.size(), 7u * 78u + 68u);
    EXPECT_EQ(s448.back(), '=');
    // 445 packed bytes get three filler bytes: 448 enciphered bytes, the same layout.
    zapisBajty(d / "p445", nahodne(445, 1));
    Zasifruj(d / "p445", d / "s445", kKlic);
    EXPECT_EQ(ctiBajty(d / "s445").size(), 7u * 78u + 68u);
}

TEST(Mezisoubory, SmazanyPoUspechuIChybe) {
    DocasnaSlozka d;
    const std::string text = "jeden radek\r\ndruhy radek";
    zapecetText(d.cesta(), text, d / "cil", kKlic);
    EXPECT_FALSE(fs::exists(d / "data.temp"));
    EXPECT_FALSE(fs::exists(d / "data.comp"));
    EXPECT_EQ(otevriText(d.cesta(), d / "cil", kKlic), "jeden radek");
    EXPECT_FALSE(fs::exists(d / "data.temp"));
    EXPECT_FALSE(fs::exists(d / "data.comp"));
    try {
        otevriText(d.cesta(), d / "cil", kJinyKlic);
        ADD_FAILURE();
    } catch (const ChybaPeceti& e) {
        EXPECT_EQ(e.soubor(), d / "cil");
    }
    EXPECT_FALSE(fs::exists(d / "data.temp"));
    EXPECT_FALSE(fs::exists(d / "data.comp"));
    EXPECT_THROW(otevriText(d.cesta(), d / "chybi", kKlic), ChybaIO);
    EXPECT_EQ(prvniRadek(bajty("abc")), "abc");
    EXPECT_EQ(prvniRadek(bajty("abc\ndef")), "abc");
}

// A package opened to be kept is not deciphered again by the next opening of the same bytes
// with the same key; any other opening deciphers what the file holds.
TEST(KrokySoubory, OtevriSouborPonechaObsahJenProTytezBajtyATytyzKlic) {
    DocasnaSlozka d;
    KlicBlowfish jinyKlic = kKlic;
    jinyKlic[0] ^= 1;
    const std::string a = "první obsah", b = "druhý obsah";
    auto zapis = [&](const std::string& obsah, const KlicBlowfish& klic) {
        zapisText(d / "p.kxml",
                  zapecet(std::span(reinterpret_cast<const std::uint8_t*>(obsah.data()), obsah.size()), klic));
    };
    auto text = [](const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); };

    zapis(a, kKlic);
    EXPECT_EQ(text(otevriSoubor(d / "p.kxml", kKlic, true)), a);
    EXPECT_EQ(text(otevriSoubor(d / "p.kxml", kKlic)), a);  // taken from what was kept
    EXPECT_EQ(text(otevriSoubor(d / "p.kxml", kKlic)), a);  // and deciphered again

    struct Pripad {
        const char* nazev;
        std::string obsah;
        KlicBlowfish klic;
    };
    const Pripad pripady[] = {{"other bytes", b, kKlic}, {"other key", a, jinyKlic}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        zapis(a, kKlic);
        ASSERT_EQ(text(otevriSoubor(d / "p.kxml", kKlic, true)), a);
        zapis(p.obsah, p.klic);
        EXPECT_EQ(text(otevriSoubor(d / "p.kxml", p.klic)), p.obsah);
    }
    // A damaged file is refused whatever was kept.
    zapis(a, kKlic);
    ASSERT_EQ(text(otevriSoubor(d / "p.kxml", kKlic, true)), a);
    zapisText(d / "p.kxml", "poškozený");
    EXPECT_THROW(otevriSoubor(d / "p.kxml", kKlic), ChybaPeceti);
}
