/*
 * Seals content into a text file and opens it again. zabal puts a small header before the deflated
 * content, zasifruj enciphers that with Blowfish in 8-bit CFB mode from a zero register, and
 * doBase64 turns it into text with a CR LF after every 76 characters; otevri runs zBase64,
 * desifruj and rozbal to reverse it. The file-level steps pass through the working directory's
 * intermediates named by kSouborDataTemp and kSouborDataComp in a fixed order, and
 * UklidMezisouboru removes both whatever happens. Three thread-local objects carry state between
 * calls: the key schedule of the last key, a reusable deflate stream and one kept result of
 * otevriSoubor.
 */
#include "common/zapecet.h"

#include <fcntl.h>
#include <nettle/blowfish.h>
#include <nettle/cfb.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include "common/pady.h"
#include "common/soubory.h"

namespace vx {

namespace {

constexpr std::string_view kAbeceda = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kPoskozeno =
    " – soubor je poškozený, je zapečetěn jiným klíčem, nebo to není zapečetěný soubor";
// Inflated content never exceeds what deflate can reach (about 1032 : 1), nor this size.
constexpr std::size_t kNejvetsiObsah = 512u << 20;

// The value of each character of the alphabet; -1 for any other byte.
constexpr std::array<std::int8_t, 256> kHodnotaZnaku = [] {
    // Filled at compile time: every byte starts as −1, then each of the 64 alphabet characters
    // gets its index, so "A" is 0 and "/" is 63.
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (std::size_t i = 0; i < kAbeceda.size(); ++i)
        t[static_cast<unsigned char>(kAbeceda[i])] = static_cast<std::int8_t>(i);
    return t;
}();

// Little-endian: the byte at i is the lowest. The caller must make sure that i + 3 lies inside b.
std::uint32_t ctiU32(std::span<const std::uint8_t> b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]) | (static_cast<std::uint32_t>(b[i + 1]) << 8) |
           (static_cast<std::uint32_t>(b[i + 2]) << 16) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}

// Appends v low byte first, the order ctiU32 reads back.
void pridejU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Adapts blowfish_encrypt to the cipher-function signature that nettle's CFB functions take. CFB
// uses the block encryption in both directions, so desifruj passes this function too.
void sifrujBlok(const void* ctx, std::size_t delka, std::uint8_t* cil, const std::uint8_t* zdroj) {
    blowfish_encrypt(static_cast<const blowfish_ctx*>(ctx), delka, cil, zdroj);
}

// The key schedule of the last key used (its set-up, with the weak-key scan, costs more than
// sealing a result line itself).
const blowfish_ctx& pripravSifru(const KlicBlowfish& klic) {
    thread_local struct {
        KlicBlowfish klic{};
        blowfish_ctx ctx{};
        bool platny = false;
    } posledni;
    // Redone only when the key differs from the last one used on this thread. Each thread has its
    // own copy, so no locking is involved.
    if (!posledni.platny || posledni.klic != klic) {
        // The result only tells a weak key (repeated S-box entries); such a key still
        // enciphers correctly and every other implementation accepts it, so it is not refused.
        (void)blowfish128_set_key(&posledni.ctx, klic.data());
        posledni.klic = klic;
        posledni.platny = true;
    }
    return posledni.ctx;
}

// Views the same bytes as characters without copying, so the span's storage must outlive the view.
std::string_view jakoText(std::span<const std::uint8_t> b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::span<const std::uint8_t> jakoBajty(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Intermediates are written anew, without waiting for the disk (common/soubory.h).
void zapisSoubor(const fs::path& soubor, std::span<const std::uint8_t> obsah) { zapisMezisoubor(soubor, obsah); }

// Its destructor deletes both intermediates when the scope ends, whether by return or by
// exception. The paths are fixed at construction, before either file is written.
struct UklidMezisouboru {
    fs::path temp, comp;
    ~UklidMezisouboru() {
        smazMezisoubor(temp);
        smazMezisoubor(comp);
    }
};

}  // namespace

// The path and cause are also passed to ChybaIO; zprava_ holds the Czech sentence that names the
// file.
ChybaPeceti::ChybaPeceti(const fs::path& soubor, const std::string& pricina)
    : ChybaIO(soubor, pricina), zprava_("Soubor „" + soubor.string() + "“ nelze otevřít: " + pricina) {}

std::vector<std::uint8_t> zabal(std::span<const std::uint8_t> obsah) {
    // Refused when the size does not fit the 32-bit length field or exceeds kNejvetsiObsah. The
    // ChybaIO carries no path, which Zabal adds.
    if (obsah.size() > std::numeric_limits<std::uint32_t>::max() || obsah.size() > kNejvetsiObsah)
        throw ChybaIO({}, "obsah je příliš velký k zabalení");
    std::vector<std::uint8_t> b;
    // compressBound is the most deflate can produce, so the single Z_FINISH call below always has
    // room to end the stream; any result other than Z_STREAM_END is an error.
    uLongf mez = compressBound(static_cast<uLong>(obsah.size()));
    b.reserve(kDelkaHlavicky + mez);
    // The header, little-endian: the value 1, the length of kJmenoPolozky, its bytes, then the
    // content length that rozbal checks after inflating.
    pridejU32(b, 1);
    pridejU32(b, static_cast<std::uint32_t>(kJmenoPolozky.size()));
    b.insert(b.end(), kJmenoPolozky.begin(), kJmenoPolozky.end());
    pridejU32(b, static_cast<std::uint32_t>(obsah.size()));
    b.resize(kDelkaHlavicky + mez);
    // One compressor kept for the thread and reset for each content: the same stream as
    // compress2() gives, without allocating and clearing its tables every time.
    thread_local struct Kompresor {
        z_stream s{};
        int init = deflateInit(&s, Z_DEFAULT_COMPRESSION);
        ~Kompresor() {
            if (init == Z_OK) deflateEnd(&s);
        }
    } k;
    if (k.init != Z_OK || deflateReset(&k.s) != Z_OK) throw ChybaIO({}, "obsah nelze zabalit (zlib)");
    k.s.next_in = const_cast<Bytef*>(obsah.data());
    k.s.avail_in = static_cast<uInt>(obsah.size());
    k.s.next_out = b.data() + kDelkaHlavicky;
    k.s.avail_out = static_cast<uInt>(mez);
    const int r = deflate(&k.s, Z_FINISH);
    if (r != Z_STREAM_END) throw ChybaIO({}, "obsah nelze zabalit (zlib " + std::to_string(r) + ")");
    // Cut to the header plus the bytes deflate actually produced.
    b.resize(kDelkaHlavicky + k.s.total_out);
    return b;
}

std::vector<std::uint8_t> rozbal(std::span<const std::uint8_t> z, const fs::path& soubor) {
    const std::string poskozeno(kPoskozeno);
    if (z.size() < 8) throw ChybaPeceti(soubor, "chybí hlavička zabaleného obsahu" + poskozeno);
    // The name length is clamped to 255, so a damaged value cannot push the data start far. The
    // name itself is skipped unread.
    const std::size_t delkaJmena = std::min<std::uint32_t>(ctiU32(z, 4), 255);
    const std::size_t zacatekDat = 8 + delkaJmena + 4;
    if (z.size() < zacatekDat) throw ChybaPeceti(soubor, "hlavička zabaleného obsahu je zkrácená" + poskozeno);
    const std::size_t delka = ctiU32(z, 8 + delkaJmena);
    const std::span<const std::uint8_t> data = z.subspan(zacatekDat);
    // Two checks before any memory is taken: the announced length is at most kNejvetsiObsah, and
    // at most about 1100 times the compressed data. Example: 100 bytes of data announcing 200000
    // gives 181 > 100 and is refused.
    if (delka > kNejvetsiObsah || delka / 1100 > data.size())
        throw ChybaPeceti(soubor,
                          "uvedená délka obsahu (" + std::to_string(delka) + " B) neodpovídá souboru" + poskozeno);

    z_stream s{};
    if (inflateInit(&s) != Z_OK) throw ChybaIO(soubor, "nelze připravit rozbalení (zlib)");
    // The buffer starts at no more than 1 MiB plus one byte and doubles as needed, never past
    // delka + 1. The extra byte lets the loop notice content longer than announced without storing
    // more of it.
    std::vector<std::uint8_t> vystup(std::min<std::size_t>(delka, 1u << 20) + 1);
    std::size_t hotovo = 0;
    s.next_in = const_cast<Bytef*>(data.data());
    std::size_t zbyvaVstup = data.size();
    int r = Z_OK;
    while (true) {
        // avail_in is a uInt, so the input is offered in pieces of at most 1 GiB.
        const uInt kusVstupu = static_cast<uInt>(std::min<std::size_t>(zbyvaVstup, 1u << 30));
        s.avail_in = kusVstupu;
        if (hotovo == vystup.size()) {
            if (hotovo > delka) break;  // already more than announced
            vystup.resize(std::min(delka + 1, vystup.size() * 2));
        }
        s.next_out = vystup.data() + hotovo;
        s.avail_out = static_cast<uInt>(vystup.size() - hotovo);
        const uInt predVystup = s.avail_out;
        r = inflate(&s, Z_NO_FLUSH);
        hotovo += predVystup - s.avail_out;
        zbyvaVstup -= kusVstupu - s.avail_in;
        // Leaves at the end of the stream, or once more than delka bytes came out. Bytes after the
        // stream end, such as the zero padding zasifruj adds, are left unread.
        if (r == Z_STREAM_END || hotovo > delka) break;
        if (r == Z_BUF_ERROR && zbyvaVstup == 0) break;  // the stream stops short
        if (r != Z_OK && r != Z_BUF_ERROR) break;
    }
    const std::string zprava = s.msg ? s.msg : "";
    inflateEnd(&s);
    // Out of memory is reported as a plain I/O error; every other inflate failure means the sealed
    // file is damaged.
    if (r == Z_MEM_ERROR) throw ChybaIO(soubor, "nedostatek paměti při rozbalování");
    if (hotovo > delka)
        throw ChybaPeceti(soubor, "rozbalený obsah je delší než uvedených " + std::to_string(delka) + " B" + poskozeno);
    if (r != Z_STREAM_END) {
        std::string pricina = "komprimovaný obsah je poškozený";
        // Z_OK or Z_BUF_ERROR at this point means the input ran out before the stream ended.
        if (r == Z_BUF_ERROR || r == Z_OK) pricina = "komprimovaný obsah je zkrácený";
        if (!zprava.empty()) pricina += " (zlib: " + zprava + ")";
        throw ChybaPeceti(soubor, pricina + poskozeno);
    }
    if (hotovo != delka)
        throw ChybaPeceti(soubor, "rozbalený obsah má " + std::to_string(hotovo) + " B místo uvedených " +
                                      std::to_string(delka) + " B" + poskozeno);
    vystup.resize(hotovo);
    return vystup;
}

std::vector<std::uint8_t> zasifruj(std::span<const std::uint8_t> data, const KlicBlowfish& klic) {
    std::vector<std::uint8_t> b(data.begin(), data.end());
    // Zero-padded to whole 8-byte blocks, so 13 bytes become 16. desifruj keeps the padding, and
    // rozbal then leaves it after the end of the deflate stream.
    b.resize((b.size() + 7) / 8 * 8, 0);
    const blowfish_ctx& ctx = pripravSifru(klic);
    // The shift register starts all zero, as in desifruj, so the same key and content always give
    // the same ciphertext.
    std::uint8_t registr[BLOWFISH_BLOCK_SIZE] = {};
    // Enciphered in place, one byte per block operation (CFB with an 8-bit segment).
    cfb8_encrypt(&ctx, sifrujBlok, BLOWFISH_BLOCK_SIZE, registr, b.size(), b.data(), b.data());
    return b;
}

std::vector<std::uint8_t> desifruj(std::span<const std::uint8_t> data, const KlicBlowfish& klic) {
    std::vector<std::uint8_t> b(data.begin(), data.end());
    const blowfish_ctx& ctx = pripravSifru(klic);
    std::uint8_t registr[BLOWFISH_BLOCK_SIZE] = {};
    cfb8_decrypt(&ctx, sifrujBlok, BLOWFISH_BLOCK_SIZE, registr, b.size(), b.data(), b.data());
    return b;
}

std::string doBase64(std::span<const std::uint8_t> data) {
    std::string t;
    const std::size_t skupin = (data.size() + 2) / 3;
    // Four characters per 3-byte group, plus a CR LF after every 19th full group.
    t.reserve(skupin * 4 + skupin / 19 * 2);
    for (std::size_t i = 0, skupina = 1; i < data.size(); i += 3, ++skupina) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16;
        if (n > 1) v |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        if (n > 2) v |= data[i + 2];
        t += kAbeceda[(v >> 18) & 63];
        t += kAbeceda[(v >> 12) & 63];
        t += n > 1 ? kAbeceda[(v >> 6) & 63] : '=';
        t += n > 2 ? kAbeceda[v & 63] : '=';
        // The break follows a 19th group only when that group is full, so lines hold 76
        // characters. For example, 57 bytes give 76 characters and a trailing CR LF.
        if (n == 3 && skupina % 19 == 0) t += "\r\n";
    }
    return t;
}

std::vector<std::uint8_t> zBase64(std::string_view text, const fs::path& soubor) {
    const std::string poskozeno(kPoskozeno);
    std::vector<std::uint8_t> b;
    b.reserve(text.size() / 4 * 3);
    std::uint32_t skupina = 0;
    int vSkupine = 0;  // characters of the current group
    int vyplne = 0;    // "=" seen
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Line breaks are skipped wherever they stand, so the text may be wrapped at any width.
        if (c == '\r' || c == '\n') continue;
        int hodnota;
        if (c == '=') {
            // "=" may only fill the third or fourth character of a group: "QQ==" and "QUI=" are
            // accepted, "Q===" is not.
            if (vSkupine < 2)
                throw ChybaPeceti(soubor, "znak „=“ na nepřípustném místě (bajt " + std::to_string(i + 1) +
                                              ") v textu Base64" + poskozeno);
            ++vyplne;
            hodnota = 0;
        } else {
            const int p = kHodnotaZnaku[static_cast<unsigned char>(c)];
            if (p < 0) {
                const auto u = static_cast<unsigned char>(c);
                const std::string znak = (u >= 0x21 && u <= 0x7E) ? "„" + std::string(1, c) + "“"
                                                                  : "s kódem " + std::to_string(u);
                throw ChybaPeceti(soubor, "neplatný znak " + znak + " (bajt " + std::to_string(i + 1) +
                                              ") v textu Base64" + poskozeno);
            }
            if (vyplne > 0)
                throw ChybaPeceti(
                    soubor, "text Base64 pokračuje za výplní „=“ (bajt " + std::to_string(i + 1) + ")" + poskozeno);
            hodnota = p;
        }
        skupina = (skupina << 6) | static_cast<std::uint32_t>(hodnota);
        if (++vSkupine == 4) {
            b.push_back(static_cast<std::uint8_t>(skupina >> 16));
            // Two pads leave one byte and one pad leaves two. For example, "QQ==" gives the single
            // byte 0x41.
            if (vyplne < 2) b.push_back(static_cast<std::uint8_t>(skupina >> 8));
            if (vyplne < 1) b.push_back(static_cast<std::uint8_t>(skupina));
            skupina = 0;
            vSkupine = 0;
            if (vyplne > 0) vyplne = 3;  // padding closes the text: nothing may follow
        }
    }
    // An empty text passes and gives no bytes.
    if (vSkupine != 0)
        throw ChybaPeceti(soubor, "text Base64 je zkrácený (počet znaků není násobkem čtyř)" + poskozeno);
    return b;
}

// Returns text only; otevri undoes each step in reverse order with the same key.
std::string zapecet(std::span<const std::uint8_t> obsah, const KlicBlowfish& klic) {
    return doBase64(zasifruj(zabal(obsah), klic));
}

std::vector<std::uint8_t> otevri(std::string_view zapecetene, const KlicBlowfish& klic, const fs::path& soubor) {
    return rozbal(desifruj(zBase64(zapecetene, soubor), klic), soubor);
}

// Keeps at most one opened content per thread, when ponechat is set. The next call whose file
// bytes and key are identical gets that content moved out without unsealing again, and the cache
// is emptied. A call that does not match leaves the cache alone, unless it keeps its own result in
// its place.
std::vector<std::uint8_t> otevriSoubor(const fs::path& soubor, const KlicBlowfish& klic, bool ponechat) {
    thread_local struct {
        std::vector<std::uint8_t> zapecetene;
        KlicBlowfish klic{};
        std::vector<std::uint8_t> obsah;
        bool platny = false;
    } ponechany;
    std::vector<std::uint8_t> zapecetene = nactiSoubor(soubor);
    if (ponechany.platny && ponechany.klic == klic && ponechany.zapecetene == zapecetene) {
        ponechany.platny = false;
        ponechany.zapecetene.clear();
        return std::move(ponechany.obsah);
    }
    std::vector<std::uint8_t> obsah = otevri(jakoText(zapecetene), klic, soubor);
    if (ponechat) {
        ponechany.zapecetene = std::move(zapecetene);
        ponechany.klic = klic;
        // Copied, not moved, because obsah is still returned below.
        ponechany.obsah = obsah;
        ponechany.platny = true;
    }
    return obsah;
}

std::string prvniRadek(std::span<const std::uint8_t> obsah) {
    const std::string_view t = jakoText(obsah);
    // Everything up to the first CR or LF, or the whole text when there is neither.
    return std::string(t.substr(0, t.find_first_of("\r\n")));
}

void Zabal(const fs::path& plny, const fs::path& zabaleny) {
    const auto obsah = nactiSoubor(plny);
    std::vector<std::uint8_t> z;
    try {
        z = zabal(obsah);
    } catch (const ChybaIO& e) {
        // zabal's error carries no path, so it is thrown again naming the source file.
        throw ChybaIO(plny, e.pricina());
    }
    zapisSoubor(zabaleny, z);
}

void Rozbal(const fs::path& zabaleny, const fs::path& plny) {
    zapisSoubor(plny, rozbal(nactiSoubor(zabaleny), zabaleny));
}

void Zasifruj(const fs::path& zabaleny, const fs::path& zapeceteny, const KlicBlowfish& klic,
              const std::function<void()>& predPrejmenovanim) {
    const std::string text = doBase64(zasifruj(nactiSoubor(zabaleny), klic));
    // The sealed text goes to zapisBezpecne together with predPrejmenovanim, which is handed on
    // unchanged.
    zapisBezpecne(zapeceteny, jakoBajty(text), predPrejmenovanim);
}

void Desifruj(const fs::path& zapeceteny, const fs::path& zabaleny, const KlicBlowfish& klic) {
    const auto text = nactiSoubor(zapeceteny);
    // The deciphered bytes, padding included, go to the intermediate, where Rozbal reads them.
    zapisSoubor(zabaleny, desifruj(zBase64(jakoText(text), zapeceteny), klic));
}

void zapecetText(const fs::path& pracovni, std::string_view text, const fs::path& cil, const KlicBlowfish& klic,
                 const std::function<void()>& predPrejmenovanim) {
    // Declared first, so its destructor removes both intermediates after the steps below, even
    // when one of them throws. The steps run in a fixed order: plain text to the temp
    // intermediate, Zabal into the comp one, Zasifruj to the target.
    const UklidMezisouboru uklid{pracovni / std::string(kSouborDataTemp), pracovni / std::string(kSouborDataComp)};
    zapisSoubor(uklid.temp, jakoBajty(text));
    Zabal(uklid.temp, uklid.comp);
    Zasifruj(uklid.comp, cil, klic, predPrejmenovanim);
}

std::string otevriText(const fs::path& pracovni, const fs::path& zdroj, const KlicBlowfish& klic) {
    const UklidMezisouboru uklid{pracovni / std::string(kSouborDataTemp), pracovni / std::string(kSouborDataComp)};
    // Base64 errors raised here already name zdroj.
    Desifruj(zdroj, uklid.comp, klic);
    try {
        Rozbal(uklid.comp, uklid.temp);
    } catch (const ChybaPeceti& e) {
        throw ChybaPeceti(zdroj, e.pricina());  // the intermediate came from this file
    }
    // Only the first line of the unsealed content is returned.
    return prvniRadek(nactiSoubor(uklid.temp));
}

}  // namespace vx
